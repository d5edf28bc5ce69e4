#include "gather/ContentMatch.h"

#include "document/FindText.h"
#include "document/PageReading.h"
#include "document/RunDocument.h"

namespace {

// Which ASCII units some other character folds to (the Kelvin sign to 'k', the long s
// to 's'): a filter holding those is not codec-free.
struct FoldedToAscii
{
    std::array<bool, 128> fromOthers{};

    FoldedToAscii()
    {
        for (char32_t u = 0x80; u < 0x10000; ++u) {
            const char16_t folded = foldedUnit(char16_t(u));
            if (folded < 0x80)
                fromOthers[folded] = true;
        }
    }
};

const FoldedToAscii &foldedToAscii()
{
    static const FoldedToAscii table;
    return table;
}

} // namespace

ContentMatcher::ContentMatcher(const QString &filterText, bool fold)
    : m_filter(filterText), m_fold(fold), m_hasLineBreak(filterText.contains(QLatin1Char('\n')))
{
    const auto ending = QLatin1StringView("\n");
    m_forms = {makeForm(PageReading::linesAsInPage(filterText, ending, true)),
               makeForm(PageReading::linesAsInPage(filterText, ending, false))};
}

ContentMatcher::Form ContentMatcher::makeForm(const QString &text) const
{
    Form form;
    form.text = text;
    const QString units = m_fold ? foldedCase(text) : text;
    if (units.isEmpty())
        return form;
    form.codecFree = true;
    for (const QChar unit : units) {
        const char16_t u = unit.unicode();
        if (u >= 0x80 || (m_fold && foldedToAscii().fromOthers[u]))
            form.codecFree = false;
    }
    form.latin1 = BytePattern::make(text, m_fold, DocumentText::Codec::Latin1);
    if (!form.codecFree)
        form.utf8 = BytePattern::make(text, m_fold, DocumentText::Codec::Utf8);
    return form;
}

bool ContentMatcher::matches(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return false;
    if (m_filter.isEmpty())
        return true;
    // The filter's lines end as the file's do; the file is looked through for its line
    // breaks, and for its codec, only when the answer depends on them.
    const Form &form = formFor(PageReading::lfOnlyIn(bytes));
    if (form.codecFree)
        return search(form.latin1, bytes, bytes, form.text);
    const DocumentText::Codec codec = PageReading::codecOf(bytes);
    return search(pattern(form, codec), bytes.sliced(PageReading::textStart(codec)), bytes, form.text);
}

// The filter with the line breaks of a file that has LF ones only, or CR LF ones.
const ContentMatcher::Form &ContentMatcher::formFor(bool lfOnly) const
{
    return m_forms[m_hasLineBreak && !lfOnly ? 1 : 0];
}

const std::optional<BytePattern> &ContentMatcher::pattern(const Form &form, DocumentText::Codec codec)
{
    return form.codecFree || PageReading::textCodec(codec) == DocumentText::Codec::Latin1 ? form.latin1 : form.utf8;
}

const BytePattern *ContentMatcher::textPattern(bool lfOnly, DocumentText::Codec codec) const
{
    const std::optional<BytePattern> &found = pattern(formFor(lfOnly), codec);
    return found ? &*found : nullptr;
}

// `bytes` searched with the pattern, or else the whole file decoded and searched as a
// run searches it (a filter the byte search does not take, such as one with a
// surrogate, which must not cut a pair).
bool ContentMatcher::search(const std::optional<BytePattern> &pattern, QByteArrayView bytes, QByteArrayView whole,
                            const QString &text) const
{
    if (pattern)
        return pattern->indexIn(bytes, 0) >= 0;
    RunDocument document;
    document.load(whole.toByteArray());
    return document.find(1, text, m_fold) > 0;
}

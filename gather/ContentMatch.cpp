#include "gather/ContentMatch.h"

#include "document/FindText.h"
#include "document/RunDocument.h"
#include "platform/DocumentCodec.h"

#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Every UTF-16 unit folded, and which ASCII units some other character folds to (the
// Kelvin sign to 'k', the long s to 's'): a filter holding those is not codec-free.
struct FoldTable
{
    std::vector<char16_t> folded;
    std::array<bool, 128> asciiFromOthers{};

    FoldTable() : folded(0x10000)
    {
        for (char32_t u = 0; u < 0x10000; ++u) {
            folded[u] = foldedUnit(char16_t(u));
            if (u >= 0x80 && folded[u] < 0x80)
                asciiFromOthers[folded[u]] = true;
        }
    }
};

const FoldTable &foldTable()
{
    static const FoldTable table;
    return table;
}

// The first byte of a unit's UTF-8 form (no surrogates here).
uchar utf8LeadByte(char16_t unit)
{
    if (unit < 0x80)
        return uchar(unit);
    if (unit < 0x800)
        return uchar(0xC0 | (unit >> 6));
    return uchar(0xE0 | (unit >> 12));
}

const uchar *bytesOf(QByteArrayView bytes)
{
    return reinterpret_cast<const uchar *>(bytes.data());
}

} // namespace

void ContentMatcher::FirstBytes::add(uchar byte)
{
    if (m_table[byte])
        return;
    m_table[byte] = true;
    if (m_count < int(m_few.size()))
        m_few[size_t(m_count)] = byte;
    ++m_count;
}

const uchar *ContentMatcher::FirstBytes::find(const uchar *from, const uchar *end) const
{
    if (m_count == 0 || from >= end)
        return nullptr;
    if (m_count == 1)
        return static_cast<const uchar *>(std::memchr(from, m_few[0], size_t(end - from)));
#if defined(__SSE2__)
    if (m_count <= int(m_few.size())) {
        // Sixteen bytes at a time against each wanted byte; a missing one repeats the first.
        __m128i wanted[4];
        for (int i = 0; i < 4; ++i)
            wanted[i] = _mm_set1_epi8(char(m_few[size_t(i < m_count ? i : 0)]));
        for (; end - from >= 16; from += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(from));
            const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(chunk, wanted[0]), _mm_cmpeq_epi8(chunk, wanted[1])),
                                              _mm_or_si128(_mm_cmpeq_epi8(chunk, wanted[2]), _mm_cmpeq_epi8(chunk, wanted[3])));
            if (const int mask = _mm_movemask_epi8(hits))
                return from + __builtin_ctz(unsigned(mask));
        }
    }
#endif
    for (; from < end; ++from)
        if (m_table[*from])
            return from;
    return nullptr;
}

ContentMatcher::ContentMatcher(const QString &filterText, bool fold)
    : m_filter(filterText), m_fold(fold), m_hasLineBreak(filterText.contains(QLatin1Char('\n')))
{
    QString crlf = filterText;
    crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    m_forms = {makeForm(filterText), makeForm(crlf)};
}

ContentMatcher::Form ContentMatcher::makeForm(const QString &text) const
{
    Form form;
    form.text = text;
    form.units = m_fold ? foldedCase(text) : text;
    if (form.units.isEmpty())
        return form;
    const FoldTable &table = foldTable();
    form.codecFree = true;
    for (const QChar unit : std::as_const(form.units)) {
        const char16_t u = unit.unicode();
        if (QChar::isSurrogate(u))
            form.decodes = true;
        if (u >= 0x80 || (m_fold && table.asciiFromOthers[u]))
            form.codecFree = false;
    }
    if (form.decodes)
        return form;
    // A page's bytes are not needed to make these: they are made once for every page.
    form.latin1 = BytePattern::make(text, m_fold, DocumentText::Codec::Latin1);
    if (form.codecFree)
        return form;
    if (!m_fold) {
        form.utf8 = BytePattern::make(text, false, DocumentText::Codec::Utf8);
        return form;
    }
    // Every unit that folds to the first: its UTF-8 lead byte.
    const char16_t first = form.units.at(0).unicode();
    for (char32_t u = 0; u < 0x10000; ++u)
        if (table.folded[u] == first && !QChar::isSurrogate(u))
            form.utf8First.add(utf8LeadByte(char16_t(u)));
    return form;
}

bool ContentMatcher::matches(QByteArrayView bytes) const
{
    if (bytes.isEmpty())
        return false;
    if (m_filter.isEmpty())
        return true;
    // The filter's lines end as the file's do: in LF only if it has LF and no CR LF.
    bool lfOnly = false;
    if (m_hasLineBreak)
        lfOnly = bytes.contains('\n') && !bytes.contains(QByteArrayView("\r\n"));
    const Form &form = m_forms[m_hasLineBreak && !lfOnly ? 1 : 0];
    if (form.decodes)
        return decodedContains(bytes, form.text);
    if (form.codecFree)
        return holds(form.latin1, bytes);
    const bool bom = bytes.startsWith("\xEF\xBB\xBF");
    const QByteArrayView body = bytes.sliced(bom ? 3 : 0);
    if (isValidUtf8(body))
        return m_fold ? searchUtf8(body, form) : holds(form.utf8, body);
    return holds(form.latin1, bytes); // a Latin-1 file: a BOM-like start is text
}

bool ContentMatcher::holds(const std::optional<BytePattern> &pattern, QByteArrayView bytes)
{
    return pattern && pattern->indexIn(bytes, 0) >= 0;
}

bool ContentMatcher::searchUtf8(QByteArrayView body, const Form &form) const
{
    const uchar *at = bytesOf(body);
    const uchar *const end = at + body.size();
    for (;; ++at) {
        // Continuation bytes are never wanted, so a candidate begins a character.
        at = form.utf8First.find(at, end);
        if (!at)
            return false;
        if (utf8MatchAt(at, end, form.units))
            return true;
    }
}

// The characters from `at` on, decoded one by one (the bytes are valid UTF-8), against
// the filter's units. The filter has no surrogates, so a four-byte character never
// matches.
bool ContentMatcher::utf8MatchAt(const uchar *at, const uchar *end, const QString &units) const
{
    const std::vector<char16_t> &folded = foldTable().folded;
    for (const QChar wanted : units) {
        if (at >= end)
            return false;
        char16_t unit = 0;
        const uchar lead = at[0];
        if (lead < 0x80) {
            unit = lead;
            at += 1;
        } else if (lead < 0xE0) {
            if (end - at < 2)
                return false;
            unit = char16_t(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else if (lead < 0xF0) {
            if (end - at < 3)
                return false;
            unit = char16_t(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            at += 3;
        } else {
            return false;
        }
        if (m_fold)
            unit = folded[unit];
        if (unit != wanted.unicode())
            return false;
    }
    return true;
}

// The whole text decoded and searched as a run searches it: for filters the byte search
// does not take (a surrogate, which must not cut a pair).
bool ContentMatcher::decodedContains(QByteArrayView bytes, const QString &pattern) const
{
    RunDocument document;
    document.load(bytes.toByteArray());
    return document.find(1, pattern, m_fold) > 0;
}

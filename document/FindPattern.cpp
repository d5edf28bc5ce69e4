#include "document/FindPattern.h"

#include "document/CaseStyle.h"
#include "document/FindText.h"

#include <QCoreApplication>

namespace {
// Any of CR LF, CR and LF ends a line for ^, $ and '.': the design's pages end their
// lines in CR LF, where PCRE2's default would see a line end only at the LF. A verb
// at the start of the user's own pattern still wins (the last one counts).
const QString kLineEnds = QStringLiteral("(*ANYCRLF)");

char32_t codePointBefore(QStringView text, qsizetype at)
{
    if (at <= 0)
        return 0;
    const char16_t low = text.at(at - 1).unicode();
    if (QChar::isLowSurrogate(low) && at >= 2 && QChar::isHighSurrogate(text.at(at - 2).unicode()))
        return QChar::surrogateToUcs4(text.at(at - 2).unicode(), low);
    return low;
}

char32_t codePointAt(QStringView text, qsizetype at)
{
    if (at >= text.size())
        return 0;
    const char16_t high = text.at(at).unicode();
    if (QChar::isHighSurrogate(high) && at + 1 < text.size() && QChar::isLowSurrogate(text.at(at + 1).unicode()))
        return QChar::surrogateToUcs4(high, text.at(at + 1).unicode());
    return high;
}

// One piece of a template: a literal run, or a group by number or by name.
struct TemplatePiece
{
    QStringView literal;
    int group = -1; // -1: literal; else the group's number, when name is empty
    QStringView name;
};

// Calls take(piece) for each piece of the template, in order.
template<typename Take>
void forEachPiece(QStringView text, Take take)
{
    qsizetype literalStart = 0;
    auto flushTo = [&](qsizetype end) {
        if (end > literalStart)
            take(TemplatePiece{text.sliced(literalStart, end - literalStart), -1, {}});
    };
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != u'$')
            continue;
        const QChar next = text.at(i + 1);
        if (next == u'$') {
            flushTo(i + 1); // the first dollar is the literal
            literalStart = i + 2;
            ++i;
        } else if (next >= u'1' && next <= u'9') {
            flushTo(i);
            take(TemplatePiece{{}, next.unicode() - u'0', {}});
            literalStart = i + 2;
            ++i;
        } else if (next == u'{') {
            const qsizetype close = text.indexOf(u'}', i + 2);
            if (close < 0)
                continue;
            const QStringView inner = text.sliced(i + 2, close - i - 2);
            bool isNumber = false;
            const int number = inner.toInt(&isNumber);
            if (inner.isEmpty() || (isNumber && (number < 0 || !inner.at(0).isDigit())))
                continue;
            flushTo(i);
            take(isNumber ? TemplatePiece{{}, number, {}} : TemplatePiece{{}, -1, inner});
            literalStart = close + 1;
            i = close;
        }
    }
    flushTo(text.size());
}
} // namespace

FindPattern::FindPattern(const QString &text, FindOptions options) : m_text(text), m_options(options)
{
    m_options.preserveCase = m_options.preserveCase && m_options.ignoreCase;
    if (!m_options.regex && m_options.preserveCase && compileWordForms())
        return;
    if (!m_options.regex) {
        if (m_options.ignoreCase)
            m_foldedText = foldedCase(text);
        m_matcher.setPattern(m_options.ignoreCase ? m_foldedText : text);
        return;
    }
    QRegularExpression::PatternOptions patternOptions =
        QRegularExpression::MultilineOption | QRegularExpression::UseUnicodePropertiesOption;
    if (m_options.ignoreCase)
        patternOptions |= QRegularExpression::CaseInsensitiveOption;
    m_regex.setPattern(kLineEnds + text);
    m_regex.setPatternOptions(patternOptions);
    if (!m_regex.isValid()) {
        m_error = m_regex.errorString();
        m_errorOffset = qBound<qsizetype>(0, m_regex.patternErrorOffset() - kLineEnds.size(), text.size());
        return;
    }
    // Compiled (and JIT-compiled) now, not at the first hit of the run.
    m_regex.optimize();
}

// The words with one separator of a space, '_' or '-' (the same throughout) or none,
// in any case; a hit without separators must step from lower to upper case between
// its words (find() checks), so that "oldname" is not taken for "old name".
bool FindPattern::compileWordForms()
{
    const CaseStyle::Words split = CaseStyle::wordsOf(m_text);
    if (split.words.size() < 2 || !split.isPlainName())
        return false;
    QString pattern = QRegularExpression::escape(split.words.front()) + QStringLiteral("([ _-]?)");
    for (qsizetype i = 1; i < split.words.size(); ++i)
        pattern += (i > 1 ? QStringLiteral("\\1") : QString()) + QRegularExpression::escape(split.words.at(i));
    m_regex.setPattern(pattern);
    m_regex.setPatternOptions(QRegularExpression::CaseInsensitiveOption
                              | QRegularExpression::UseUnicodePropertiesOption);
    m_regex.optimize();
    m_words = int(split.words.size());
    m_wordForms = true;
    return true;
}

QString FindPattern::withCaseOf(QStringView hit, const QString &replacement) const
{
    if (!m_options.preserveCase)
        return replacement;
    // A regular expression's match is taken as one word.
    return CaseStyle::carryOver(hit, replacement, !m_options.regex && m_words > 1);
}

QString FindPattern::refusalText() const
{
    // Shown by the run, translated with its other messages.
    return QCoreApplication::translate("RunMessages",
                                       "The Find text is not a valid regular expression: %1 (at position %2).")
        .arg(m_error)
        .arg(m_errorOffset + 1);
}

bool FindPattern::isWordCharacter(char32_t c)
{
    if (c == U'_')
        return true;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
        return true;
    default:
        return false;
    }
}

// An edge of the hit cuts a word when a word character stands on both sides of it.
bool FindPattern::atWordEdges(QStringView text, qsizetype start, qsizetype end) const
{
    const auto cuts = [&](qsizetype at) {
        const char32_t before = codePointBefore(text, at);
        const char32_t after = codePointAt(text, at);
        return before != 0 && after != 0 && isWordCharacter(before) && isWordCharacter(after);
    };
    return !cuts(start) && !cuts(end);
}

FindPattern::Hit FindPattern::find(QStringView text, qsizetype from)
{
    if (from < 0)
        from = 0;
    if (from > text.size() || !isValid())
        return {};
    if (!m_wordForms)
        return m_options.regex ? findRegex(text, from) : findPlain(text, from);
    for (;;) {
        const Hit hit = findRegex(text, from);
        if (!hit.found() || !m_lastMatch.capturedView(1).isEmpty()
            || CaseStyle::wordsOf(text.sliced(hit.start, hit.length)).words.size() == m_words)
            return hit;
        from = hit.start + 1;
    }
}

FindPattern::Hit FindPattern::findPlain(QStringView text, qsizetype from) const
{
    const qsizetype length = m_matcher.pattern().size();
    if (length == 0)
        return {};
    while (from < text.size()) {
        const qsizetype hit = m_matcher.indexIn(text, from);
        if (hit < 0)
            return {};
        // A hit that would cut a surrogate pair is no hit.
        const bool cutsPair = QChar::isLowSurrogate(text.at(hit).unicode())
                              || QChar::isHighSurrogate(text.at(hit + length - 1).unicode());
        if (!cutsPair && (!m_options.wholeWords || atWordEdges(text, hit, hit + length)))
            return {hit, length};
        from = hit + 1;
    }
    return {};
}

FindPattern::Hit FindPattern::findRegex(QStringView text, qsizetype from)
{
    // The document's text is valid UTF-16 (the codecs make it so), so the library need
    // not check it again at every search, which would cost the whole text each time.
    while (from <= text.size()) {
        if (from > 0 && from < text.size() && QChar::isLowSurrogate(text.at(from).unicode())
            && QChar::isHighSurrogate(text.at(from - 1).unicode()))
            ++from; // never start inside a pair
        QRegularExpressionMatch match = m_regex.match(text, from, QRegularExpression::NormalMatch,
                                                      QRegularExpression::DontCheckSubjectStringMatchOption);
        if (!match.hasMatch()) {
            Hit none;
            none.tooComplex = !match.isValid();
            return none;
        }
        const qsizetype start = match.capturedStart();
        const qsizetype end = match.capturedEnd();
        if (!m_options.wholeWords || atWordEdges(text, start, end)) {
            m_lastMatch = std::move(match);
            return {start, end - start};
        }
        from = start + 1;
    }
    return {};
}

QString FindPattern::expand(const QString &replaceText) const
{
    if (!m_options.regex)
        return replaceText;
    QString result;
    result.reserve(replaceText.size());
    forEachPiece(replaceText, [&](const TemplatePiece &piece) {
        if (piece.group < 0 && piece.name.isEmpty())
            result += piece.literal;
        else if (piece.name.isEmpty())
            result += m_lastMatch.capturedView(piece.group);
        else
            result += m_lastMatch.capturedView(piece.name);
    });
    return result;
}

QString FindPattern::templateError(const QString &replaceText) const
{
    if (!m_options.regex || !isValid())
        return {};
    const QStringList names = m_regex.namedCaptureGroups();
    const int groups = m_regex.captureCount();
    QString error;
    forEachPiece(replaceText, [&](const TemplatePiece &piece) {
        if (!error.isEmpty())
            return;
        if (piece.group > groups)
            error = QCoreApplication::translate(
                        "RunMessages", "The Replace text refers to group %1, which the Find text does not have.")
                        .arg(piece.group);
        else if (piece.group < 0 && !piece.name.isEmpty() && !names.contains(piece.name))
            error =
                QCoreApplication::translate(
                    "RunMessages", "The Replace text refers to the group \"%1\", which the Find text does not have.")
                    .arg(piece.name);
    });
    return error;
}

/*
 * Rewrites a replacement text so that its letter case, and on request its separators, follow those
 * of the hit it stands in for. The hit is first cut into words if several are to count; each word
 * is then tested against three ways of writing, and the first way that fits is applied to the
 * replacement. A hit whose writing fits none of them leaves the replacement as typed. Nothing is
 * kept between calls.
 */
#include "document/CaseStyle.h"

#include <array>
#include <optional>
#include <utility>

namespace {

bool isSeparator(QChar c)
{
    return c == u' ' || c == u'_' || c == u'-';
}

// Which ways of writing a word fit it. A letter counts as lower case only if it has an
// upper-case form of its own, so that 'ß' in STRAßE leaves the word upper case.
struct Fits
{
    // More than one can hold: "A" fits both upper and capital, and a word without cased letters
    // fits all three.
    bool lower = false;
    bool upper = false;
    bool capital = false;
};

// Digits, signs and letters without case are skipped, so "2Nd" is judged by N and d alone and fits
// capital.
Fits fitsOf(QStringView word)
{
    int cased = 0;
    int uppers = 0;
    bool firstUpper = false;
    bool restLower = true;
    const QList<uint> points = word.toUcs4();
    for (const uint c : points) {
        const bool upper = QChar::isUpper(c) || QChar::isTitleCase(c);
        const bool lower = !upper && QChar::isLower(c) && QChar::toUpper(c) != c;
        if (!upper && !lower)
            continue;
        if (cased == 0)
            firstUpper = upper;
        else if (upper)
            restLower = false;
        uppers += upper ? 1 : 0;
        ++cased;
    }
    if (cased == 0)
        return {true, true, true}; // no letter with a case: any way fits
    Fits fits;
    fits.lower = uppers == 0;
    fits.upper = uppers == cased;
    fits.capital = firstUpper && restLower;
    return fits;
}

enum class Style { Lower, Upper, Capital };

QString written(const QString &word, Style style)
{
    if (style == Style::Lower)
        return word.toLower();
    if (style == Style::Upper)
        return word.toUpper();
    // The first letter upper case, the rest lower case.
    QString lower = word.toLower();
    for (qsizetype i = 0; i < lower.size(); ++i) {
        // A letter beyond U+FFFF takes two units, which must be upper-cased together, as half a
        // pair has no case.
        const bool pair = lower.at(i).isHighSurrogate() && i + 1 < lower.size();
        const uint c = pair ? QChar::surrogateToUcs4(lower.at(i), lower.at(i + 1)) : lower.at(i).unicode();
        const qsizetype units = pair ? 2 : 1;
        if (QChar::isLetter(c))
            return lower.left(i) + lower.mid(i, units).toUpper() + lower.mid(i + units);
        i += units - 1;
    }
    return lower;
}

// The style of a word, or none: one letter in upper case reads as Capitalized.
std::optional<Style> oneStyle(const Fits &fits)
{
    if (fits.lower && fits.upper)
        return std::nullopt; // no letters: nothing to carry over
    // Tested before upper, since a single "A" fits both; "OK" fails here and goes on to upper.
    if (fits.capital)
        return Style::Capital;
    if (fits.lower)
        return Style::Lower;
    if (fits.upper)
        return Style::Upper;
    return std::nullopt;
}

bool fitsStyle(const Fits &fits, Style style)
{
    return style == Style::Lower ? fits.lower : style == Style::Upper ? fits.upper : fits.capital;
}

} // namespace

namespace CaseStyle {

// "old_new-name" fails, its gaps being "_" and "-"; so does "old_newName", where the second gap is
// empty.
bool Words::isPlainName() const
{
    if (words.isEmpty() || !leading.isEmpty() || !trailing.isEmpty())
        return false;
    for (const QString &gap : gaps)
        if (gap != gaps.front())
            return false;
    return true;
}

// Separators gather in gap until the next other character shows whether they lead the text or part
// two words; those left at the end trail.
Words wordsOf(QStringView text)
{
    Words split;
    QString word;
    QString gap;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isSeparator(c)) {
            gap += c;
            continue;
        }
        // Only a lower-case letter before the capital makes a step, so "HTMLPage" and "page2Name"
        // each stay one word.
        const bool caseStep = !word.isEmpty() && gap.isEmpty() && word.back().isLower() && (c.isUpper() || c.isTitleCase());
        if (!word.isEmpty() && (!gap.isEmpty() || caseStep)) {
            split.words << word;
            split.gaps << gap;
            word.clear();
            gap.clear();
        } else if (word.isEmpty() && split.words.isEmpty()) {
            split.leading = std::exchange(gap, QString());
        }
        word += c;
    }
    if (!word.isEmpty())
        split.words << word;
    split.trailing = gap;
    // Text made of separators alone is kept as leading, so it is held once and not lost.
    if (split.words.isEmpty())
        split.leading = std::exchange(split.trailing, QString());
    return split;
}

QString carryOver(QStringView hit, const QString &replacement, bool severalWords)
{
    const Words hitWords = severalWords ? wordsOf(hit) : Words{};
    // From here on the hit has two words or more, so gaps.front() below exists.
    if (!severalWords || hitWords.words.size() < 2 || !hitWords.isPlainName()) {
        const std::optional<Style> style = oneStyle(fitsOf(hit));
        return style ? written(replacement, *style) : replacement;
    }
    const Fits first = fitsOf(hitWords.words.front());
    const bool firstUncased = first.lower && first.upper;
    // Starts with every way allowed; each later word strikes out those it does not fit.
    // "old_Name_X" leaves capital only, as Name is not upper.
    Fits rest{true, true, true};
    for (qsizetype i = 1; i < hitWords.words.size(); ++i) {
        const Fits word = fitsOf(hitWords.words.at(i));
        rest = {rest.lower && word.lower, rest.upper && word.upper, rest.capital && word.capital};
    }
    if (firstUncased && rest.lower && rest.upper)
        return replacement; // no letters: nothing to carry over
    // UPPER, lower, Title or Pascal, Sentence, camel: the first that fits.
    static constexpr std::array<std::pair<Style, Style>, 5> kStyles{{{Style::Upper, Style::Upper},
                                                                      {Style::Lower, Style::Lower},
                                                                      {Style::Capital, Style::Capital},
                                                                      {Style::Capital, Style::Lower},
                                                                      {Style::Lower, Style::Capital}}};
    // Order decides where several fit: "A_B" is taken as UPPER, not Title, and "old_2" as lower,
    // not camel.
    for (const auto &[firstStyle, restStyle] : kStyles) {
        if (!fitsStyle(first, firstStyle) || !fitsStyle(rest, restStyle))
            continue;
        const Words replacementWords = wordsOf(replacement);
        QString result = replacementWords.leading;
        for (qsizetype i = 0; i < replacementWords.words.size(); ++i) {
            if (i > 0)
                result += hitWords.gaps.front();
            // The replacement's inner separators and case give way to the hit's: for OLD-NAME,
            // "newTitle" becomes NEW-TITLE.
            result += written(replacementWords.words.at(i), i == 0 ? firstStyle : restStyle);
        }
        return result + replacementWords.trailing;
    }
    // Reached by mixtures such as "old_NAME", which no pair in the table fits.
    return replacement;
}

} // namespace CaseStyle

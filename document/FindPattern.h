#pragma once

#include <QRegularExpression>
#include <QRegularExpressionMatch>
#include <QString>
#include <QStringMatcher>
#include <QStringView>

// How the Find text is taken. All off: plain text, compared exactly, anywhere.
struct FindOptions
{
    bool regex = false;      // a regular expression (PCRE2, as perl writes them)
    bool wholeWords = false; // a hit may not cut into a word at either end
    bool ignoreCase = false;
    // Preserve Case (only while case is ignored): a hit's case carries over to its
    // replacement, and a Find text of several words finds them in each written style
    // (old name, old_name, old-name, oldName, OldName ...).
    bool preserveCase = false;

    bool operator==(const FindOptions &) const = default;
};

// The Find text compiled once for a search, plain or as a regular expression, and the
// Replace text expanded for each hit.
//
// Regular expressions are matched on the document's UTF-16 text with ^ and $ at every
// line (perl's /m), \w and \b on Unicode classes, and CR LF, CR and LF all ending a
// line. The text before the search's start is context only (lookbehind, \b, the
// whole-word test): what a match may look back on is the text as it stood before the
// run's replacements, as perl's s///g does.
class FindPattern
{
public:
    struct Hit
    {
        qsizetype start = -1; // 0-based, UTF-16 units
        qsizetype length = 0;
        // The library gave up on the text (its match or stack limit): nothing is known
        // about hits from here on.
        bool tooComplex = false;
        bool found() const { return start >= 0; }
    };

    FindPattern() = default; // finds nothing
    FindPattern(const QString &text, FindOptions options);

    const QString &text() const { return m_text; }
    const FindOptions &options() const { return m_options; }

    // A regular expression that does not compile: the library's message, and where in
    // the Find text (0-based) it found the fault.
    bool isValid() const { return m_error.isEmpty(); }
    const QString &errorMessage() const { return m_error; }
    qsizetype errorOffset() const { return m_errorOffset; }
    // The refusal a user reads, with the 1-based position of the fault.
    QString refusalText() const;

    // Plain text that ignores case is searched in text folded with foldCaseInPlace;
    // every other pattern in the text as it stands.
    bool searchesFoldedText() const { return !m_options.regex && !m_wordForms && m_options.ignoreCase; }
    // The text as typed is all there is to find (the runs may then search the bytes).
    bool searchesPlainText() const { return !m_options.regex && !m_options.wholeWords && !m_wordForms; }

    // The first hit at or after `from`. An empty plain pattern finds nothing; an empty
    // regular-expression match is a hit of length 0. The hit's groups are kept for
    // expand().
    Hit find(QStringView text, qsizetype from);

    // The Replace text for the last hit: in a regular expression's template $1 ... $9,
    // ${1} ... ${99} and ${name} stand for groups (empty when a group took no part),
    // $$ for a dollar; any other $ stays as it is. Plain text stays as it stands.
    QString expand(const QString &replaceText) const;
    // Why a template cannot be used with this pattern (a group it does not have), or
    // empty when it can.
    QString templateError(const QString &replaceText) const;
    // The replacement in the way `hit` (the text found, as it stands) is written, with
    // Preserve Case on; as given otherwise.
    QString withCaseOf(QStringView hit, const QString &replacement) const;

    // Unicode letters, marks and decimal digits, and '_'.
    static bool isWordCharacter(char32_t c);

private:
    bool atWordEdges(QStringView text, qsizetype start, qsizetype end) const;
    Hit findPlain(QStringView text, qsizetype from) const;
    Hit findRegex(QStringView text, qsizetype from);
    bool compileWordForms();

    QString m_text;
    FindOptions m_options;
    QString m_error;
    qsizetype m_errorOffset = -1;
    QStringMatcher m_matcher;
    QString m_foldedText;
    QRegularExpression m_regex;
    QRegularExpressionMatch m_lastMatch;
    int m_words = 0;          // of a Find text of several words searched in all their forms
    bool m_wordForms = false; // m_regex finds them
};

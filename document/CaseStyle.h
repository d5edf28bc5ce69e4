#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// Preserve Case: the way a hit is written carried over to what replaces it.
namespace CaseStyle {

// A name cut into its words: at runs of spaces, '_' and '-', and where a lower-case
// letter is followed by an upper-case one ("oldName" is "old" + "Name"). gaps[i] is
// what stands between words[i] and words[i + 1] (empty at a case step).
struct Words
{
    QStringList words;
    QStringList gaps;
    QString leading;  // separators before the first word
    QString trailing; // and after the last
    // One separator throughout (or none), nothing before or after.
    bool isPlainName() const;
};
Words wordsOf(QStringView text);

// The replacement written in the hit's style. One word: lower case, UPPER CASE or
// Capitalized carry over, a hit in no single style (fOO) keeps the replacement as typed.
// severalWords: the hit's words and their separator count too, so that old_name gives
// new_title, Old Name New Title and oldName newTitle.
QString carryOver(QStringView hit, const QString &replacement, bool severalWords);

} // namespace CaseStyle

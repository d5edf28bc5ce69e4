#pragma once

#include <QString>

class QPlainTextEdit;

// A long text goes into a plain-text box in parts. A text document takes about ten
// seconds for a 100 MB log (it builds a block for every line), so the first part goes
// in at once and shows, and the rest follows in parts of a few hundred kilobytes
// between events: the window can be read, scrolled and used meanwhile, and a command
// that needs the whole text (Save, the browser) gets it whole through boxPlainText.
namespace LongText {

// Parts are this many characters or fewer; a text of at most one part goes in at once.
constexpr qsizetype kPartChars = qsizetype(1) << 18;

// Makes text (its lines separated by "\n") the whole content of the box, the caret at
// the start. A text of one part keeps the box's undo; a longer one clears it, since an
// undo step holding the whole text would double the memory for it.
void show(QPlainTextEdit *box, const QString &text);

// The text still to come, empty once all of it is in the box.
QString pending(const QPlainTextEdit *box);
bool isFilling(const QPlainTextEdit *box);

// Stops the parts still to come: the box is about to get another text.
void cancel(QPlainTextEdit *box);

} // namespace LongText

#pragma once

#include "platform/DocumentCodec.h"

#include <QString>
#include <optional>

class QPlainTextEdit;
class QTextCursor;
class QTextDocument;
class QTextEdit;

// The edit boxes hold their texts with CR LF between lines. A QPlainTextEdit keeps
// lines as blocks, so CR LF (or a lone CR) is a block break, and a lone LF, which a
// template line may carry inside it, is kept as a line separator within the block.
// Reading gives back exactly what was set.
QString boxText(const QPlainTextEdit *box);
void setBoxText(QPlainTextEdit *box, const QString &text);

// The plain text a rich-text box shows: line breaks as "\n", every other character
// (a no-break space too) as it stands.
QString boxPlainText(const QTextEdit *box);
QString boxPlainText(const QPlainTextEdit *box);
// Makes a text the whole content of a box, as plain text, keeping the box's undo. A
// plain-text box's text is all of it, also the part LongText has still to put in.
void setBoxPlainText(QTextEdit *box, const QString &text);
void setBoxPlainText(QPlainTextEdit *box, const QString &text);
// The codec of the file a box's text came from, to write it back in. It goes with the
// text: edits keep it, a text set anew (setBoxPlainText, setPlainText) has none.
void setBoxSourceCodec(QTextDocument *document, std::optional<DocumentText::Codec> codec);
std::optional<DocumentText::Codec> boxSourceCodec(const QTextDocument *document);
// The selected characters, line breaks as "\n".
QString selectedPlainText(const QTextCursor &cursor);

#pragma once

#include <QString>

class QPlainTextEdit;

// The edit boxes hold their texts with CR LF between lines. A QPlainTextEdit keeps
// lines as blocks, so CR LF (or a lone CR) is a block break, and a lone LF, which a
// template line may carry inside it, is kept as a line separator within the block.
// Reading gives back exactly what was set.
QString boxText(const QPlainTextEdit *box);
void setBoxText(QPlainTextEdit *box, const QString &text);

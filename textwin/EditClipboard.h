#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The clipboard as the edit commands use it. Every call says whether the clipboard
// could be used, so that a command that cannot use it leaves its box as it was.
namespace EditClipboard {

extern const QString kRichTextFormat; // "text/rtf"

// The clipboard's plain text ("" when it holds none), or nothing when the clipboard
// cannot be read.
std::optional<QString> plainText();
// The clipboard's content in the given format (empty when it holds none), or nothing
// when the clipboard cannot be read.
std::optional<QByteArray> data(const QString &format);

// Empties the clipboard and puts the text on it as plain text only; false when the
// clipboard could not be set.
bool setPlainText(const QString &text);
// Empties the clipboard and puts the bytes on it in the given format only.
bool setData(const QString &format, const QByteArray &bytes);

// True when the clipboard can be read and written at all.
bool usable();

// Tests stand in for a clipboard held by another program.
void setUnusableForTesting(bool unusable);

} // namespace EditClipboard

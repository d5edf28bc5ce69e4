#pragma once

#include <QByteArray>
#include <QString>

// The rich-text clipboard format carries RTF. The main window's Copy stores a
// selection's characters as a small RTF document, and Paste takes the characters of
// whatever RTF is there, so that Copy followed by Paste carries exactly the selected
// characters and other programs receive well-formed rich text.
namespace RtfPlainText {

// An RTF document holding the text's characters, unformatted; "\n" becomes a
// paragraph break.
QByteArray fromPlainText(const QString &text);

// The characters of an RTF document as the program's RTF reader reads them
// (paragraphs joined by "\n"). Content that is not RTF is returned as the text it
// holds.
QString toPlainText(const QByteArray &rtf);

} // namespace RtfPlainText

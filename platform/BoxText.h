#pragma once

#include "platform/DocumentCodec.h"
#include "storage/ErrorNumber.h"

#include <QByteArray>
#include <QString>
#include <optional>

// How the text windows and the browser previews turn a box's text into a file and a
// file into a box's text. Boxes hold their lines separated by "\n"; files end lines
// with CR LF.
namespace BoxText {

// The largest file whose text fills the Find and Replace boxes (a template, a text for
// the command line): such texts are short, and a larger file is not one, so it is
// not read.
constexpr qint64 kMaxBoxFileBytes = qint64(16) * 1024 * 1024;

// The bytes written for a box's text (temporary pages, Save): every line break as
// CR LF, one CR LF added at the end, UTF-8 without a byte-order mark.
QByteArray fileBytes(const QString &boxText);

// The same, in the codec of the file the text came from, so that its bytes stay as
// they were. A text of no file, or one that codec cannot hold, is written as UTF-8;
// `keptCodec` is false in the second case.
struct EncodedText
{
    QByteArray bytes;
    bool keptCodec = true;
};
EncodedText fileBytes(const QString &boxText, std::optional<DocumentText::Codec> codec);

// A file's bytes as a box shows them: decoded as a document (UTF-8 or byte by byte),
// CR LF and lone CR turned into the box's line break.
QString fromFileBytes(const QByteArray &bytes);

// The same line-break folding for a text that is already decoded.
QString withBoxLineBreaks(QString text);

// The description the program's messages give for one of its file error numbers.
QString fileErrorDescription(ErrorNumber error);

} // namespace BoxText

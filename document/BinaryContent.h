#pragma once

#include <QByteArrayView>
#include <QString>

// Whether a file is text for a run, judged by its first 8 KiB as git and grep judge
// it. A file is binary when that part holds a NUL byte, or a control byte that no
// text in the program's codecs carries (UTF-8 and Latin-1 agree on the control
// bytes: below 0x20 all but tab, LF, VT, FF, CR and ESC, and DEL). A UTF-16 text with
// its byte-order mark is text. Bytes from 0x80 up are text: letters in Latin-1 and
// Windows-1252, parts of a character in UTF-8.
struct BinaryVerdict
{
    bool binary = false;
    qsizetype offset = -1; // where the deciding byte stands
    uchar byte = 0;

    // Why the file is left out, for the log: "a NUL byte at offset 1234".
    QString reason() const;
};

constexpr qsizetype kBinaryTestBytes = 8192;

// Looks at no more than the first kBinaryTestBytes of head.
BinaryVerdict judgeContent(QByteArrayView head);

// Reads the first kBinaryTestBytes of a regular file. A file that cannot be read, or
// is no regular file, is not judged binary: whoever reads it next reports it.
BinaryVerdict judgeFile(const QString &path);

#include "document/BinaryContent.h"

#include <QFile>
#include <QFileInfo>

namespace {
bool isTextControl(uchar byte)
{
    switch (byte) {
    case '\t': case '\n': case '\v': case '\f': case '\r':
    case 0x1B: // ESC, in logs with terminal colours
        return true;
    default:
        return false;
    }
}
} // namespace

QString BinaryVerdict::reason() const
{
    if (!binary)
        return {};
    if (byte == 0)
        return QStringLiteral("a NUL byte at offset %1").arg(offset);
    return QStringLiteral("the control byte 0x%1 at offset %2")
        .arg(uint(byte), 2, 16, QLatin1Char('0'))
        .arg(offset);
}

BinaryVerdict judgeContent(QByteArrayView head)
{
    head = head.first(qMin(head.size(), kBinaryTestBytes));
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return {};
    const uchar *const bytes = reinterpret_cast<const uchar *>(head.data());
    for (qsizetype i = 0; i < head.size(); ++i) {
        const uchar byte = bytes[i];
        if ((byte < 0x20 && !isTextControl(byte)) || byte == 0x7F)
            return {true, i, byte};
    }
    return {};
}

BinaryVerdict judgeFile(const QString &path)
{
    // Only a regular file is opened: a FIFO would block the reader.
    const QFileInfo info(path);
    if (!info.isFile())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return {};
    return judgeContent(file.read(kBinaryTestBytes));
}

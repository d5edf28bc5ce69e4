#include "platform/BoxText.h"

#include "platform/DocumentCodec.h"

// One pass each, written out: QString::replace with a replacement of another length
// moves the rest of the text for every batch of hits, which for a log of millions of
// lines takes minutes.
QString BoxText::withBoxLineBreaks(QString text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    QChar *out = text.data();
    const QChar *in = out;
    const QChar *const end = in + text.size();
    while (in < end) {
        if (*in == u'\r') {
            *out++ = u'\n';
            in += (in + 1 < end && in[1] == u'\n') ? 2 : 1;
        } else {
            *out++ = *in++;
        }
    }
    text.truncate(out - text.constData());
    return text;
}

QByteArray BoxText::fileBytes(const QString &boxText)
{
    const QString text = withBoxLineBreaks(boxText);
    QString lines;
    lines.reserve(text.size() + text.count(QLatin1Char('\n')) + 2);
    for (const QChar c : text) {
        if (c == u'\n')
            lines += u'\r';
        lines += c;
    }
    lines += QLatin1String("\r\n");
    return lines.toUtf8();
}

QString BoxText::fromFileBytes(const QByteArray &bytes)
{
    return withBoxLineBreaks(decodeDocument(bytes).text);
}

QString BoxText::fileErrorDescription(int errorNumber)
{
    switch (errorNumber) {
    case 53: return QStringLiteral("File not found");
    case 57: return QStringLiteral("Device I/O error");
    case 61: return QStringLiteral("Disk full");
    case 70: return QStringLiteral("Permission denied");
    case 75: return QStringLiteral("Path/File access error");
    case 76: return QStringLiteral("Path not found");
    default: return QStringLiteral("The file could not be written");
    }
}

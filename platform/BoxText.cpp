#include "platform/BoxText.h"

#include "platform/DocumentCodec.h"

#include <QCoreApplication>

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

namespace {
// The box's lines with CR LF after each, the last one too.
QString fileLines(const QString &boxText)
{
    const QString text = BoxText::withBoxLineBreaks(boxText);
    QString lines;
    lines.reserve(text.size() + text.count(QLatin1Char('\n')) + 2);
    for (const QChar c : text) {
        if (c == u'\n')
            lines += u'\r';
        lines += c;
    }
    lines += QLatin1String("\r\n");
    return lines;
}
} // namespace

QByteArray BoxText::fileBytes(const QString &boxText)
{
    return fileLines(boxText).toUtf8();
}

BoxText::EncodedText BoxText::fileBytes(const QString &boxText, std::optional<DocumentText::Codec> codec)
{
    const QString lines = fileLines(boxText);
    if (!codec)
        return {lines.toUtf8(), true};
    if (std::optional<QByteArray> bytes = encodeDocument(lines, *codec))
        return {std::move(*bytes), true};
    // Only Latin-1 lacks characters; a lone surrogate has no UTF-8 form either, and
    // is written as UTF-8 writes it, as ever.
    return {lines.toUtf8(), *codec != DocumentText::Codec::Latin1};
}

QString BoxText::fromFileBytes(const QByteArray &bytes)
{
    return withBoxLineBreaks(decodeDocument(bytes).text);
}

QString BoxText::fileErrorDescription(ErrorNumber error)
{
    switch (error) {
    case ErrorNumber::FileNotFound: return QCoreApplication::translate("BoxText", "File not found");
    case ErrorNumber::DeviceIoError: return QCoreApplication::translate("BoxText", "Device I/O error");
    case ErrorNumber::DiskFull: return QCoreApplication::translate("BoxText", "Disk full");
    case ErrorNumber::PermissionDenied: return QCoreApplication::translate("BoxText", "Permission denied");
    case ErrorNumber::PathFileAccess: return QCoreApplication::translate("BoxText", "Path/File access error");
    case ErrorNumber::PathNotFound: return QCoreApplication::translate("BoxText", "Path not found");
    default: return QCoreApplication::translate("BoxText", "The file could not be written");
    }
}

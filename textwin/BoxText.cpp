/*
 * Converts between a box's text, where a line ends in LF, and file bytes, where it ends in CR LF,
 * and puts file error numbers into words.
 */
#include "textwin/BoxText.h"

#include "platform/DocumentCodec.h"

QString BoxText::withBoxLineBreaks(QString text)
{
    // CR LF goes first: if lone CRs were replaced before it, "a\r\nb" would become "a\n\nb".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QByteArray BoxText::fileBytes(const QString &boxText)
{
    QString text = withBoxLineBreaks(boxText);
    // Needs the text with LF alone; a CR LF still in it would turn into CR CR LF.
    text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    text += QLatin1String("\r\n");
    return text.toUtf8();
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

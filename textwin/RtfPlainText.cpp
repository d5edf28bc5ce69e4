#include "textwin/RtfPlainText.h"

#include "platform/DocumentCodec.h"
#include "platform/RtfReader.h"

QByteArray RtfPlainText::fromPlainText(const QString &text)
{
    QByteArray out("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fmodern Courier New;}}\\f0\\fs20 ");
    const QString body = QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n"));
    for (const QChar ch : body) {
        const char16_t u = ch.unicode();
        if (u == '\\' || u == '{' || u == '}') {
            out += '\\';
            out += char(u);
        } else if (u == '\n' || u == '\r') {
            out += "\\par\n";
        } else if (u == '\t') {
            out += "\\tab ";
        } else if (u >= 0x20 && u < 0x80) {
            out += char(u);
        } else {
            // \uN takes a signed 16-bit number; '?' stands in for readers without Unicode.
            out += "\\u" + QByteArray::number(qint16(u)) + '?';
        }
    }
    // Word processors end the last paragraph with a mark of its own, and readers take
    // the final mark for that; without it a final line break would be lost.
    out += "\\par}";
    return out;
}

QString RtfPlainText::toPlainText(const QByteArray &rtf)
{
    if (!looksLikeRtf(rtf))
        return decodeDocument(rtf).text;
    return readRtf(rtf).plainText();
}

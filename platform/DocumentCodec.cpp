#include "platform/DocumentCodec.h"

#include <QStringDecoder>

namespace {
const QByteArray kBom("\xEF\xBB\xBF", 3);

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)decoder.decode(bytes);
    return !decoder.hasError();
}
} // namespace

DocumentText decodeDocument(const QByteArray &bytes)
{
    DocumentText doc;
    const bool bom = bytes.startsWith(kBom);
    const QByteArrayView body = bom ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    if (isValidUtf8(body)) {
        doc.codec = bom ? DocumentText::Codec::Utf8Bom : DocumentText::Codec::Utf8;
        doc.text = QString::fromUtf8(body);
    } else {
        doc.codec = DocumentText::Codec::Latin1;
        doc.text = QString::fromLatin1(bytes);
    }
    return doc;
}

std::optional<QByteArray> encodeDocument(const QString &text, DocumentText::Codec codec)
{
    switch (codec) {
    case DocumentText::Codec::Utf8:
        return text.toUtf8();
    case DocumentText::Codec::Utf8Bom:
        return kBom + text.toUtf8();
    case DocumentText::Codec::Latin1:
        for (const QChar c : text)
            if (c.unicode() > 0xFF)
                return std::nullopt;
        return text.toLatin1();
    }
    return std::nullopt;
}

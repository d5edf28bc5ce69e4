#include "platform/DocumentCodec.h"

#include "storage/LargeBuffer.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>

namespace {
const char kBom[] = "\xEF\xBB\xBF";

// Strict UTF-8 as Unicode defines it: no overlong forms, no surrogates, nothing past
// U+10FFFF, no sequence cut short. Anything the decoder would not turn back into the
// same bytes fails here, so such a file is read as Latin-1 and kept byte for byte.
// Stops at the first fault, so a Latin-1 file costs little more than its first accent.
bool validUtf8(const unsigned char *p, const unsigned char *end)
{
    while (p < end) {
        // Most of a web page is ASCII: eight bytes at a time.
        while (end - p >= 8) {
            quint64 word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char c = *p;
        if (c < 0x80) {
            ++p;
            continue;
        }
        int length;
        unsigned char low = 0x80, high = 0xBF; // the second byte's range
        if (c >= 0xC2 && c <= 0xDF) {
            length = 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            length = 3;
            if (c == 0xE0)
                low = 0xA0; // overlong below U+0800
            else if (c == 0xED)
                high = 0x9F; // surrogates U+D800..U+DFFF
        } else if (c >= 0xF0 && c <= 0xF4) {
            length = 4;
            if (c == 0xF0)
                low = 0x90; // overlong below U+10000
            else if (c == 0xF4)
                high = 0x8F; // beyond U+10FFFF
        } else {
            return false; // a continuation byte alone, C0/C1 (overlong), F5..FF
        }
        if (end - p < length || p[1] < low || p[1] > high)
            return false;
        for (int i = 2; i < length; ++i)
            if ((p[i] & 0xC0) != 0x80)
                return false;
        p += length;
    }
    return true;
}

// Decodes straight into one buffer of the right size: one pass, no second copy.
QString decodeInto(QStringDecoder &decoder, QByteArrayView bytes)
{
    QString text(decoder.requiredSpace(bytes.size()), Qt::Uninitialized);
    adviseHugePages(text.data(), text.size() * qsizetype(sizeof(QChar)));
    const QChar *end = decoder.appendToBuffer(text.data(), bytes);
    text.truncate(end - text.constData());
    return text;
}

QString decodeUtf8(QByteArrayView body)
{
    // ConvertInitialBom: a second BOM right behind the first is text and must stay.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    return decodeInto(decoder, body);
}

QString decodeLatin1(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Latin1, QStringDecoder::Flag::Stateless);
    return decodeInto(decoder, bytes);
}

std::optional<QByteArray> encodeUtf8(const QString &text, bool withBom)
{
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype bomLength = withBom ? 3 : 0;
    QByteArray out(bomLength + encoder.requiredSpace(text.size()), Qt::Uninitialized);
    adviseHugePages(out.data(), out.size());
    std::memcpy(out.data(), kBom, size_t(bomLength));
    char *end = encoder.appendToBuffer(out.data() + bomLength, text);
    // A lone surrogate (it can come from a typed replacement) has no UTF-8 form.
    if (encoder.hasError())
        return std::nullopt;
    out.truncate(end - out.constData());
    return out;
}

std::optional<QByteArray> encodeLatin1(const QString &text)
{
    QByteArray out(text.size(), Qt::Uninitialized);
    adviseHugePages(out.data(), out.size());
    const ushort *from = text.utf16();
    char *to = out.data();
    for (qsizetype i = 0, n = text.size(); i < n; ++i) {
        if (from[i] > 0xFF)
            return std::nullopt;
        to[i] = char(from[i]);
    }
    return out;
}
} // namespace

DocumentText::Codec documentCodec(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    const bool bom = bytes.startsWith(QByteArrayView(kBom, 3));
    if (!validUtf8(data + (bom ? 3 : 0), data + bytes.size()))
        return DocumentText::Codec::Latin1;
    return bom ? DocumentText::Codec::Utf8Bom : DocumentText::Codec::Utf8;
}

DocumentText decodeDocument(const QByteArray &bytes)
{
    DocumentText doc;
    doc.codec = documentCodec(bytes);
    if (doc.codec == DocumentText::Codec::Latin1)
        doc.text = decodeLatin1(bytes); // the whole file, a BOM-like start included
    else
        doc.text = decodeUtf8(QByteArrayView(bytes).sliced(doc.codec == DocumentText::Codec::Utf8Bom ? 3 : 0));
    return doc;
}

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *data = reinterpret_cast<const unsigned char *>(bytes.data());
    return validUtf8(data, data + bytes.size());
}

qsizetype completeUtf8Length(QByteArrayView bytes)
{
    const qsizetype size = bytes.size();
    // A sequence is at most four bytes: look back over up to three continuation bytes
    // for the lead byte of the last one.
    for (qsizetype back = 1; back <= qMin<qsizetype>(4, size); ++back) {
        const uchar c = uchar(bytes.at(size - back));
        if ((c & 0xC0) == 0x80)
            continue; // a continuation byte
        const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
        return back < length ? size - back : size;
    }
    return size; // no lead byte close to the end: not UTF-8 there anyway
}

QString decodeText(QByteArrayView bytes, DocumentText::Codec codec)
{
    return codec == DocumentText::Codec::Latin1 ? decodeLatin1(bytes) : decodeUtf8(bytes);
}

std::optional<QByteArray> encodeDocument(const QString &text, DocumentText::Codec codec)
{
    switch (codec) {
    case DocumentText::Codec::Utf8:
        return encodeUtf8(text, false);
    case DocumentText::Codec::Utf8Bom:
        return encodeUtf8(text, true);
    case DocumentText::Codec::Latin1:
        return encodeLatin1(text);
    }
    return std::nullopt;
}

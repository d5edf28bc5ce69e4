#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// Files are bytes. A file that is valid UTF-8 (a BOM allowed) is decoded as UTF-8,
// any other byte by byte as Latin-1. Encoding with the same codec gives back every
// byte that no replacement touched: CR LF, lone CR, NUL, a BOM (also a second one
// behind the first), invalid or overlong sequences, a missing final line break.
// "Valid" is strict UTF-8 (no overlong forms, surrogates or code points past U+10FFFF),
// checked in one pass that stops at the first fault.
struct DocumentText
{
    enum class Codec { Utf8, Utf8Bom, Latin1 };
    Codec codec = Codec::Utf8;
    QString text; // without the BOM; positions count characters of this text
};

DocumentText decodeDocument(const QByteArray &bytes);

// The codec decodeDocument would choose, without decoding: one pass that stops at the
// first byte that is not UTF-8.
DocumentText::Codec documentCodec(QByteArrayView bytes);

// Whether bytes are strict UTF-8, as decodeDocument judges a file (no BOM handling).
bool isValidUtf8(QByteArrayView bytes);

// The length of the longest start of bytes that does not end inside a UTF-8 sequence:
// where a file read in blocks can be cut without cutting a character.
qsizetype completeUtf8Length(QByteArrayView bytes);

// The text of a piece of a document's bytes (no BOM in front of it), counted as
// decodeDocument counts it. Unlike QString::fromUtf8, which drops a leading EF BB BF,
// every character is kept, a U+FEFF at the start of the piece too.
QString decodeText(QByteArrayView bytes, DocumentText::Codec codec);

// The bytes for the text in the given codec, or nothing when the codec cannot hold
// it (a character beyond Latin-1 in a Latin-1 document, a lone surrogate in UTF-8).
std::optional<QByteArray> encodeDocument(const QString &text, DocumentText::Codec codec);

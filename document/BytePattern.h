#pragma once

#include "platform/DocumentCodec.h"

#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class FindPattern;

// A plain Find text searched straight in a document's bytes, for the cases where that
// finds exactly the hits the search of the decoded (and folded) text finds: the text
// itself in a UTF-8 or Latin-1 page, and a text that ignores case in a Latin-1 page or,
// in UTF-8, when it folds to ASCII and the page holds no other character that folds to
// one of its letters (KELVIN SIGN to k, LONG S to s). Everything else (expressions,
// whole words, other foldings, a lone surrogate) is searched in the decoded text.
//
// A hit is as many UTF-16 units long as the Find text, so only its start needs counting.
class BytePattern
{
public:
    // Nothing when the bytes are not searched directly for this pattern. `bytes` is the
    // whole document (a BOM included), read in `codec`.
    static std::optional<BytePattern> make(const FindPattern &pattern, QByteArrayView bytes,
                                           DocumentText::Codec codec);
    // The same for a plain text. Only a UTF-8 search that ignores case looks at `bytes`
    // (for characters that fold to the text's letters), so a pattern for many pages can
    // be made once for Latin-1, or for UTF-8 compared exactly, with no bytes at all.
    static std::optional<BytePattern> make(const QString &text, bool ignoreCase, QByteArrayView bytes,
                                           DocumentText::Codec codec);

    // The byte offset of the first hit at or after byte offset `from`, -1 when none;
    // `from` is the start of a character.
    qsizetype indexIn(QByteArrayView bytes, qsizetype from) const;
    qsizetype byteLength() const { return qsizetype(m_target.size()); }
    qsizetype unitLength() const { return m_units; }

private:
    BytePattern() = default;
    void prepare();
    bool matchesAt(const uchar *at) const;
    qsizetype vectorIndexIn(const uchar *s, qsizetype n, qsizetype from) const;
    qsizetype horspoolIndexIn(const uchar *s, qsizetype n, qsizetype from) const;

    // A byte of the page as compared with the target: itself, or its folded unit.
    std::array<char16_t, 256> m_unitOf{};
    std::vector<char16_t> m_target; // one unit per byte of a hit
    std::array<qsizetype, 256> m_shift{};
    qsizetype m_units = 0;
    // The bytes that compare equal to the target's first and last unit, for a scan of
    // sixteen places at a time (at most four each; none: the scan is not used).
    std::array<uchar, 4> m_firstBytes{};
    std::array<uchar, 4> m_lastBytes{};
    bool m_vectorScan = false;
};

// UTF-16 units in a piece of a document's bytes that begins and ends at a character:
// one per byte in Latin-1, one per UTF-8 sequence and two for a four-byte one.
qsizetype utf16UnitsIn(QByteArrayView bytes, DocumentText::Codec codec);

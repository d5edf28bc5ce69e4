#pragma once

#include "platform/DocumentCodec.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>
#include <optional>
#include <vector>

class FindPattern;

// A plain Find text searched straight in a document's bytes, finding exactly the hits
// the search of the decoded (and folded) text finds: the text itself in a UTF-8 or
// Latin-1 page, and a text that ignores case in either. Latin-1 bytes and exact UTF-8
// are compared byte by byte; a folded text in UTF-8, whose letters may have case forms
// of other lengths (KELVIN SIGN and k, LONG S and s, ẞ and ß), is compared character by
// character, folded, where a hit's first bytes could stand. Expressions, whole words
// and a lone surrogate are searched in the decoded text.
//
// A hit is as many UTF-16 units long as the Find text, so only its start needs counting.
class BytePattern
{
public:
    // Nothing when a page's bytes are not searched directly for this pattern. Nothing
    // depends on the page but its codec, so one pattern serves every page read in it.
    static std::optional<BytePattern> make(const FindPattern &pattern, DocumentText::Codec codec);
    // The same for a plain text.
    static std::optional<BytePattern> make(const QString &text, bool ignoreCase, DocumentText::Codec codec);

    // The byte offset of the first hit at or after byte offset `from`, -1 when none;
    // `from` is the start of a character.
    qsizetype indexIn(QByteArrayView bytes, qsizetype from) const;
    qsizetype unitLength() const { return m_units; }
    // The most bytes a hit can take: a folded UTF-8 character's forms differ in length,
    // up to three bytes for each UTF-16 unit.
    qsizetype longestHitBytes() const { return m_bytewise ? qsizetype(m_target.size()) : 3 * m_units; }

private:
    BytePattern() = default;
    void prepareBytewise();
    bool prepareFoldedUtf8(const QString &folded);
    bool matchesAt(const uchar *s, qsizetype n, qsizetype at) const;
    bool foldedUtf8At(const uchar *s, qsizetype n, qsizetype at) const;
    qsizetype vectorIndexIn(const uchar *s, qsizetype n, qsizetype &from) const;
    qsizetype horspoolIndexIn(const uchar *s, qsizetype n, qsizetype from) const;
    qsizetype candidateIndexIn(const uchar *s, qsizetype n, qsizetype from) const;

    // Bytewise: one unit of m_target per byte of a hit, a byte compared as m_unitOf says.
    // Folded UTF-8: m_target holds the folded text's units.
    bool m_bytewise = true;
    std::vector<char16_t> m_target;
    qsizetype m_units = 0;
    std::array<char16_t, 256> m_unitOf{};
    std::array<qsizetype, 256> m_shift{};
    std::array<bool, 256> m_canBegin{}; // bytes a hit can begin with
    // The scan sixteen places at a time: the bytes a hit can begin with, and those it
    // can hold `m_secondOffset` bytes further on (at most four each; else no such scan).
    std::array<uchar, 4> m_firstBytes{};
    std::array<uchar, 4> m_secondBytes{};
    qsizetype m_secondOffset = 0;
    bool m_vectorScan = false;
};

// A search for a BytePattern in a page whose bytes come in pieces, in order: each piece
// is searched behind the end of the one before, so that a hit across two is found.
class BytePieceSearch
{
public:
    // No pattern: the search finds nothing.
    explicit BytePieceSearch(const BytePattern *pattern);
    // Searches the next piece, which begins and ends at a character.
    void add(QByteArrayView piece);
    bool found() const { return m_found; }

private:
    const BytePattern *m_pattern;
    qsizetype m_overlap = 0; // the bytes of a piece that can begin a hit ending in the next
    QByteArray m_tail;       // the last of them
    bool m_found = false;
};

// UTF-16 units in a piece of a document's bytes that begins and ends at a character:
// one per byte in Latin-1, one per UTF-8 sequence and two for a four-byte one.
qsizetype utf16UnitsIn(QByteArrayView bytes, DocumentText::Codec codec);

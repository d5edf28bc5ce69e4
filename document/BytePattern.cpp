#include "document/BytePattern.h"

#include "document/FindPattern.h"
#include "document/FindText.h"

#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Units that are not ASCII but fold to an ASCII letter (each listed under that letter):
// a page holding one of them cannot be searched as ASCII with its letters folded.
struct ForeignFoldings
{
    std::array<std::vector<char16_t>, 128> to;
    ForeignFoldings()
    {
        QString units;
        units.reserve(0x10000);
        for (char32_t u = 0x80; u <= 0xFFFF; ++u)
            if (!QChar::isSurrogate(u))
                units += QChar(char16_t(u));
        QString folded = units;
        foldCaseInPlace(folded);
        for (qsizetype i = 0; i < units.size(); ++i)
            if (folded.at(i).unicode() < 0x80)
                to[folded.at(i).unicode()].push_back(units.at(i).unicode());
    }
};

const ForeignFoldings &foreignFoldings()
{
    static const ForeignFoldings table;
    return table;
}

bool holdsForeignFolding(const QString &asciiUnits, QByteArrayView bytes)
{
    const ForeignFoldings &foldings = foreignFoldings();
    for (const QChar c : asciiUnits) {
        for (const char16_t unit : foldings.to[c.unicode()]) {
            const QByteArray encoded = QString(QChar(unit)).toUtf8();
            if (bytes.indexOf(encoded) >= 0)
                return true;
        }
    }
    return false;
}

bool isAscii(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}
} // namespace

std::optional<BytePattern> BytePattern::make(const FindPattern &pattern, QByteArrayView bytes,
                                             DocumentText::Codec codec)
{
    const FindOptions &options = pattern.options();
    if (options.regex || options.wholeWords || !pattern.isValid())
        return std::nullopt;
    return make(pattern.text(), options.ignoreCase, bytes, codec);
}

std::optional<BytePattern> BytePattern::make(const QString &text, bool fold, QByteArrayView bytes,
                                             DocumentText::Codec codec)
{
    if (text.isEmpty())
        return std::nullopt;
    const QString units = fold ? foldedCase(text) : text;
    BytePattern p;
    p.m_units = units.size();
    if (codec == DocumentText::Codec::Latin1) {
        // Every unit of the page is one byte; a Find text beyond Latin-1 simply finds nothing.
        QString latin1(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            latin1[b] = QChar(char16_t(b));
        if (fold)
            foldCaseInPlace(latin1);
        for (int b = 0; b < 256; ++b)
            p.m_unitOf[b] = latin1.at(b).unicode();
        p.m_target.assign(units.utf16(), units.utf16() + units.size());
    } else if (!fold) {
        const std::optional<QByteArray> encoded = encodeDocument(units, DocumentText::Codec::Utf8);
        if (!encoded) // a lone surrogate
            return std::nullopt;
        for (int b = 0; b < 256; ++b)
            p.m_unitOf[b] = char16_t(b);
        p.m_target.assign(reinterpret_cast<const uchar *>(encoded->constData()),
                          reinterpret_cast<const uchar *>(encoded->constData()) + encoded->size());
    } else {
        if (!isAscii(units) || holdsForeignFolding(units, bytes))
            return std::nullopt;
        for (int b = 0; b < 256; ++b)
            p.m_unitOf[b] = (b >= 'A' && b <= 'Z') ? char16_t(b + 32) : char16_t(b);
        p.m_target.assign(units.utf16(), units.utf16() + units.size());
    }
    p.prepare();
    return p;
}

namespace {
// The bytes that compare as `unit`, repeated to fill the four places; false when there
// are more than four.
bool bytesComparingAs(const std::array<char16_t, 256> &unitOf, char16_t unit, std::array<uchar, 4> &bytes)
{
    int count = 0;
    for (int b = 0; b < 256; ++b) {
        if (unitOf[size_t(b)] != unit)
            continue;
        if (count == 4)
            return false;
        bytes[size_t(count++)] = uchar(b);
    }
    if (count == 0) // a unit no byte compares as: the scan finds nothing, as it should
        return false;
    for (int i = count; i < 4; ++i)
        bytes[size_t(i)] = bytes[0];
    return true;
}
} // namespace

// Horspool's shifts over the bytes as compared, and the bytes a hit begins and ends with.
void BytePattern::prepare()
{
    const qsizetype m = qsizetype(m_target.size());
    m_shift.fill(m);
    for (qsizetype j = 0; j + 1 < m; ++j)
        for (int b = 0; b < 256; ++b)
            if (m_unitOf[b] == m_target[size_t(j)])
                m_shift[b] = m - 1 - j;
    m_vectorScan = bytesComparingAs(m_unitOf, m_target.front(), m_firstBytes)
                   && bytesComparingAs(m_unitOf, m_target.back(), m_lastBytes);
}

bool BytePattern::matchesAt(const uchar *at) const
{
    const size_t m = m_target.size();
    for (size_t j = 0; j < m; ++j)
        if (m_unitOf[at[j]] != m_target[j])
            return false;
    return true;
}

qsizetype BytePattern::indexIn(QByteArrayView bytes, qsizetype from) const
{
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    qsizetype i = qMax<qsizetype>(0, from);
#if defined(__SSE2__)
    if (m_vectorScan) {
        const qsizetype hit = vectorIndexIn(s, bytes.size(), i);
        if (hit >= 0)
            return hit;
        // The last places, fewer than sixteen, are left to the loop below.
        i = qMax(i, bytes.size() - qsizetype(m_target.size()) - 14);
    }
#endif
    return horspoolIndexIn(s, bytes.size(), i);
}

qsizetype BytePattern::horspoolIndexIn(const uchar *s, qsizetype n, qsizetype from) const
{
    const qsizetype m = qsizetype(m_target.size());
    const char16_t last = m_target[size_t(m - 1)];
    for (qsizetype i = from; i + m <= n;) {
        const uchar end = s[i + m - 1];
        if (m_unitOf[end] == last) {
            qsizetype j = 0;
            while (j + 1 < m && m_unitOf[s[i + j]] == m_target[size_t(j)])
                ++j;
            if (j + 1 == m)
                return i;
        }
        i += m_shift[end];
    }
    return -1;
}

#if defined(__SSE2__)
// Sixteen places at a time: only those whose first and last byte could be a hit's are
// compared in full. Most pages have few such places, so the scan goes at the speed of
// reading memory rather than of a loop over bytes. -1 when the full blocks hold none.
qsizetype BytePattern::vectorIndexIn(const uchar *s, qsizetype n, qsizetype from) const
{
    const qsizetype m = qsizetype(m_target.size());
    struct FourBytes
    {
        __m128i v[4];
    };
    const auto splat = [](const std::array<uchar, 4> &bytes) {
        FourBytes f;
        for (size_t k = 0; k < 4; ++k)
            f.v[k] = _mm_set1_epi8(char(bytes[k]));
        return f;
    };
    const FourBytes first = splat(m_firstBytes);
    const FourBytes last = splat(m_lastBytes);
    const auto anyOf = [](__m128i block, const FourBytes &f) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, f.v[0]), _mm_cmpeq_epi8(block, f.v[1])),
                            _mm_or_si128(_mm_cmpeq_epi8(block, f.v[2]), _mm_cmpeq_epi8(block, f.v[3])));
    };
    // Places i .. i + 15 need bytes up to i + 15 + m - 1.
    for (qsizetype i = from; i + 15 + m <= n; i += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i tails = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + m - 1));
        auto candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(anyOf(heads, first), anyOf(tails, last))));
        while (candidates != 0) {
            const qsizetype at = i + std::countr_zero(candidates);
            if (matchesAt(s + at))
                return at;
            candidates &= candidates - 1;
        }
    }
    return -1;
}
#endif

qsizetype utf16UnitsIn(QByteArrayView bytes, DocumentText::Codec codec)
{
    if (codec == DocumentText::Codec::Latin1)
        return bytes.size();
    // Valid UTF-8: every byte but a continuation byte (10xxxxxx) begins a unit, and a
    // four-byte lead (11110xxx) a second one. Eight bytes at a time.
    const auto *p = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype units = 0;
    qsizetype i = 0;
    constexpr quint64 kHigh = 0x8080808080808080ULL;
    for (; i + 8 <= n; i += 8) {
        quint64 w;
        std::memcpy(&w, p + i, 8);
        if (!(w & kHigh)) {
            units += 8;
            continue;
        }
        const quint64 continuation = w & ~(w << 1) & kHigh;
        const quint64 fourByteLead = w & (w << 1) & (w << 2) & (w << 3) & ~(w << 4) & kHigh;
        units += 8 - std::popcount(continuation) + std::popcount(fourByteLead);
    }
    for (; i < n; ++i)
        units += ((p[i] & 0xC0) != 0x80) + (p[i] >= 0xF0);
    return units;
}

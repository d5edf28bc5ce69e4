#include "document/BytePattern.h"

#include "document/FindPattern.h"
#include "document/FindText.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
qsizetype utf8Length(char16_t unit)
{
    return unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
}

uchar utf8Lead(char16_t unit)
{
    return unit < 0x80 ? uchar(unit) : unit < 0x800 ? uchar(0xC0 | (unit >> 6)) : uchar(0xE0 | (unit >> 12));
}

// Four bytes for the scan: the set repeated to fill the places; false when it holds
// none or more than four.
bool asFourBytes(const std::vector<uchar> &set, std::array<uchar, 4> &bytes)
{
    if (set.empty() || set.size() > 4)
        return false;
    for (size_t i = 0; i < 4; ++i)
        bytes[i] = set[i < set.size() ? i : 0];
    return true;
}

void addOnce(std::vector<uchar> &set, uchar byte)
{
    if (std::find(set.begin(), set.end(), byte) == set.end())
        set.push_back(byte);
}
} // namespace

std::optional<BytePattern> BytePattern::make(const FindPattern &pattern, DocumentText::Codec codec)
{
    const FindOptions &options = pattern.options();
    if (!pattern.searchesPlainText() || !pattern.isValid())
        return std::nullopt;
    return make(pattern.text(), options.ignoreCase, codec);
}

std::optional<BytePattern> BytePattern::make(const QString &text, bool fold, DocumentText::Codec codec)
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
        p.m_bytewise = false;
        p.m_target.assign(units.utf16(), units.utf16() + units.size());
        if (!p.prepareFoldedUtf8(units))
            return std::nullopt;
        return p;
    }
    p.prepareBytewise();
    return p;
}

// Horspool's shifts over the bytes as compared, and the bytes a hit begins and ends with.
void BytePattern::prepareBytewise()
{
    const qsizetype m = qsizetype(m_target.size());
    m_shift.fill(m);
    std::vector<uchar> first;
    std::vector<uchar> last;
    for (int b = 0; b < 256; ++b) {
        for (qsizetype j = 0; j + 1 < m; ++j)
            if (m_unitOf[b] == m_target[size_t(j)])
                m_shift[b] = m - 1 - j;
        m_canBegin[b] = m_unitOf[b] == m_target.front();
        if (m_canBegin[b])
            first.push_back(uchar(b));
        if (m_unitOf[b] == m_target.back())
            last.push_back(uchar(b));
    }
    m_secondOffset = m - 1;
    m_vectorScan = asFourBytes(first, m_firstBytes) && asFourBytes(last, m_secondBytes);
}

// Each character of the folded text stands in the page as any of the characters that
// fold to it, in UTF-8 of one to three bytes (four for a pair, which is not folded). A
// hit begins with a lead byte of the first; while the characters before one all have
// forms of a single length, that one's lead byte stands at a known distance too.
bool BytePattern::prepareFoldedUtf8(const QString &folded)
{
    struct Character
    {
        std::vector<uchar> leads;
        qsizetype length = 0; // 0: its forms differ in length
    };
    std::vector<Character> characters;
    for (qsizetype u = 0; u < folded.size(); ++u) {
        const char16_t unit = folded.at(u).unicode();
        Character c;
        if (QChar::isHighSurrogate(unit) && u + 1 < folded.size() && folded.at(u + 1).isLowSurrogate()) {
            const char32_t code = QChar::surrogateToUcs4(unit, folded.at(++u).unicode());
            c.leads = {uchar(0xF0 | (code >> 18))};
            c.length = 4;
        } else if (QChar::isSurrogate(unit)) {
            return false; // a lone surrogate: no UTF-8 holds it
        } else {
            const std::vector<char16_t> forms = unitsFoldingTo(unit);
            if (forms.empty())
                return false;
            c.length = utf8Length(forms.front());
            for (const char16_t form : forms) {
                addOnce(c.leads, utf8Lead(form));
                if (utf8Length(form) != c.length)
                    c.length = 0;
            }
        }
        characters.push_back(std::move(c));
    }
    for (const uchar lead : characters.front().leads)
        m_canBegin[lead] = true;
    size_t second = 0;
    qsizetype offset = 0;
    while (second + 1 < characters.size() && characters[second].length > 0
           && characters[second + 1].leads.size() <= 4) {
        offset += characters[second].length;
        ++second;
    }
    m_secondOffset = offset;
    m_vectorScan = asFourBytes(characters.front().leads, m_firstBytes)
                   && asFourBytes(characters[second].leads, m_secondBytes);
    return true;
}

bool BytePattern::matchesAt(const uchar *s, qsizetype n, qsizetype at) const
{
    if (!m_bytewise)
        return foldedUtf8At(s, n, at);
    const size_t m = m_target.size();
    if (at + qsizetype(m) > n)
        return false;
    for (size_t j = 0; j < m; ++j)
        if (m_unitOf[s[at + qsizetype(j)]] != m_target[j])
            return false;
    return true;
}

// The page's characters from `at` on, folded, against the folded text: the comparison
// the search of the decoded text makes, one character at a time.
bool BytePattern::foldedUtf8At(const uchar *s, qsizetype n, qsizetype at) const
{
    const size_t m = m_target.size();
    qsizetype p = at;
    for (size_t u = 0; u < m;) {
        if (p >= n)
            return false;
        const uchar lead = s[p];
        if (lead < 0x80) {
            const char16_t unit = lead >= 'A' && lead <= 'Z' ? char16_t(lead + 32) : char16_t(lead);
            if (unit != m_target[u++])
                return false;
            ++p;
            continue;
        }
        const qsizetype length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (p + length > n)
            return false;
        char32_t code = lead & (0x7F >> length);
        for (qsizetype k = 1; k < length; ++k)
            code = (code << 6) | (s[p + k] & 0x3F);
        p += length;
        if (code > 0xFFFF) { // folding leaves a pair as it is
            if (u + 1 >= m || QChar::highSurrogate(code) != m_target[u] || QChar::lowSurrogate(code) != m_target[u + 1])
                return false;
            u += 2;
        } else if (foldedUnit(char16_t(code)) != m_target[u++]) {
            return false;
        }
    }
    return true;
}

qsizetype BytePattern::indexIn(QByteArrayView bytes, qsizetype from) const
{
    const auto *s = reinterpret_cast<const uchar *>(bytes.data());
    const qsizetype n = bytes.size();
    from = qMax<qsizetype>(0, from);
#if defined(__SSE2__)
    if (m_vectorScan) {
        const qsizetype hit = vectorIndexIn(s, n, from);
        if (hit >= 0)
            return hit;
    }
#endif
    // The last places, fewer than sixteen, or a text whose first or second bytes have too
    // many forms for the scan.
    return m_bytewise ? horspoolIndexIn(s, n, from) : candidateIndexIn(s, n, from);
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

qsizetype BytePattern::candidateIndexIn(const uchar *s, qsizetype n, qsizetype from) const
{
    for (qsizetype i = from; i < n; ++i)
        if (m_canBegin[s[i]] && foldedUtf8At(s, n, i))
            return i;
    return -1;
}

#if defined(__SSE2__)
// Sixteen places at a time: only those whose first and second bytes could be a hit's
// are compared in full. Most pages have few such places, so the scan goes at the speed
// of reading memory rather than of a loop over bytes. -1 when the full blocks hold
// none; `from` is then the first place not looked at.
qsizetype BytePattern::vectorIndexIn(const uchar *s, qsizetype n, qsizetype &from) const
{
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
    const FourBytes second = splat(m_secondBytes);
    const auto anyOf = [](__m128i block, const FourBytes &f) {
        return _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, f.v[0]), _mm_cmpeq_epi8(block, f.v[1])),
                            _mm_or_si128(_mm_cmpeq_epi8(block, f.v[2]), _mm_cmpeq_epi8(block, f.v[3])));
    };
    // Places i .. i + 15 need bytes up to i + 15 + m_secondOffset.
    qsizetype i = from;
    for (; i + 16 + m_secondOffset <= n; i += 16) {
        const __m128i heads = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i));
        const __m128i seconds = _mm_loadu_si128(reinterpret_cast<const __m128i *>(s + i + m_secondOffset));
        auto candidates = unsigned(_mm_movemask_epi8(_mm_and_si128(anyOf(heads, first), anyOf(seconds, second))));
        while (candidates != 0) {
            const qsizetype at = i + std::countr_zero(candidates);
            if (matchesAt(s, n, at))
                return at;
            candidates &= candidates - 1;
        }
    }
    from = i;
    return -1;
}
#endif

BytePieceSearch::BytePieceSearch(const BytePattern *pattern)
    : m_pattern(pattern), m_overlap(pattern ? pattern->longestHitBytes() - 1 : 0)
{}

// A hit begins at a character (ASCII or a lead byte), so a tail that begins inside one
// gives no false hit.
void BytePieceSearch::add(QByteArrayView piece)
{
    if (m_found || !m_pattern || piece.isEmpty())
        return;
    if (!m_tail.isEmpty()) {
        QByteArray across = m_tail;
        across.append(piece.first(qMin(piece.size(), m_overlap)));
        m_found = m_pattern->indexIn(across, 0) >= 0;
    }
    m_found = m_found || m_pattern->indexIn(piece, 0) >= 0;
    if (piece.size() >= m_overlap)
        m_tail = piece.last(m_overlap).toByteArray();
    else
        m_tail = m_tail.append(piece).right(m_overlap);
}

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

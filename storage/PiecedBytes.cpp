/*
 * Holds content as an ordered list of spans over two buffers, the base and the bytes added. The
 * append methods grow the list and keep m_size equal to the sum of its lengths; reading, hashing
 * and writing walk it in order through dataOf. Pieces store offsets, not pointers, because m_own
 * may move in memory as it grows.
 */
#include "storage/PiecedBytes.h"

#include "storage/SafeWritePosix.h"

#include <xxhash.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <sys/uio.h>
#include <unistd.h>

PiecedBytes::PiecedBytes(QByteArray whole) : m_base(std::move(whole))
{
    appendBase(0, m_base.size());
}

PiecedBytes PiecedBytes::over(QByteArray base)
{
    PiecedBytes content;
    content.m_base = std::move(base);
    return content;
}

// The span must lie inside the base. One that begins where the last ended is joined to it: (0, 10)
// then (10, 5) become (0, 15), which leaves fewer pieces to write.
void PiecedBytes::appendBase(qsizetype offset, qsizetype length)
{
    if (length <= 0)
        return;
    if (!m_pieces.empty() && !m_pieces.back().own && m_pieces.back().offset + m_pieces.back().length == offset)
        m_pieces.back().length += length;
    else
        m_pieces.push_back({false, offset, length});
    m_size += length;
}

void PiecedBytes::appendOwn(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    // Compared and recorded before m_own grows, as its old size is where the new bytes will begin.
    if (!m_pieces.empty() && m_pieces.back().own && m_pieces.back().offset + m_pieces.back().length == m_own.size())
        m_pieces.back().length += bytes.size();
    else
        m_pieces.push_back({true, m_own.size(), bytes.size()});
    m_own.append(bytes);
    m_size += bytes.size();
}

const char *PiecedBytes::dataOf(const Piece &piece) const
{
    return (piece.own ? m_own.constData() : m_base.constData()) + piece.offset;
}

QByteArray PiecedBytes::mid(qsizetype from, qsizetype length) const
{
    QByteArray bytes;
    // from is clamped first, so that m_size - from cannot be negative; a start past the end gives
    // no bytes.
    from = qBound<qsizetype>(0, from, m_size);
    length = qBound<qsizetype>(0, length, m_size - from);
    bytes.reserve(length);
    qsizetype at = 0;
    for (const Piece &piece : m_pieces) {
        if (bytes.size() == length)
            break;
        const qsizetype end = at + piece.length;
        if (end > from) {
            // With pieces of 10 and 5 bytes, mid(8, 4) skips 8 and takes 2 from the first, then
            // skips 0 and takes 2 from the second.
            const qsizetype skip = qMax<qsizetype>(0, from - at);
            const qsizetype take = qMin(piece.length - skip, length - bytes.size());
            bytes.append(dataOf(piece) + skip, take);
        }
        at = end;
    }
    return bytes;
}

QByteArray PiecedBytes::toByteArray() const
{
    // One piece covering the base from end to end is the base itself, returned shared instead of
    // copied.
    if (m_pieces.size() == 1 && !m_pieces.front().own && m_pieces.front().length == m_base.size())
        return m_base;
    return mid(0, m_size);
}

quint64 PiecedBytes::hash() const
{
    XXH3_state_t *state = XXH3_createState();
    XXH3_64bits_reset(state);
    // Fed piece by piece, the hash equals that of the joined bytes, so it does not depend on where
    // the pieces were cut.
    for (const Piece &piece : m_pieces)
        XXH3_64bits_update(state, dataOf(piece), size_t(piece.length));
    const quint64 hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return hash;
}

int PiecedBytes::writeTo(int fd, qint64 offset) const
{
    std::vector<iovec> pieces;
    pieces.reserve(m_pieces.size());
    for (const Piece &piece : m_pieces)
        pieces.push_back({const_cast<char *>(dataOf(piece)), size_t(piece.length)});
    return safewrite::writeAllPieces(fd, pieces.data(), pieces.size(), offset);
}

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <vector>

// New content made of pieces: spans of a base (the bytes a file was read as) and bytes
// of its own (the replacements), in order. A run's page with thousands of replacements
// is written straight from the bytes it read, never copied whole a second time.
class PiecedBytes
{
public:
    PiecedBytes() = default;
    PiecedBytes(QByteArray whole); // one piece, shared, not copied
    // An empty content over base; pieces are then appended in order.
    static PiecedBytes over(QByteArray base);

    void appendBase(qsizetype offset, qsizetype length);
    void appendOwn(QByteArrayView bytes);

    qsizetype size() const { return m_size; }
    bool isEmpty() const { return m_size == 0; }
    // The bytes a range [from, from + length) of the content holds.
    QByteArray mid(qsizetype from, qsizetype length) const;
    QByteArray toByteArray() const;
    // The hash WriteJournal::hashOf gives the whole content.
    quint64 hash() const;
    // Writes every byte at the file position (offset < 0) or from offset: 0, or errno.
    int writeTo(int fd, qint64 offset = -1) const;
    // The base bytes, for what reads them as they were read.
    const QByteArray &base() const { return m_base; }

private:
    struct Piece
    {
        bool own = false;
        qsizetype offset = 0;
        qsizetype length = 0;
    };
    const char *dataOf(const Piece &piece) const;

    QByteArray m_base;
    QByteArray m_own;
    std::vector<Piece> m_pieces;
    qsizetype m_size = 0;
};

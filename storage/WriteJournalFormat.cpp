/*
 * Turns an Intent into the text of a record and back, and computes the XXH3 hashes that tell a
 * file's old content from its new. encode() and decode() must change together, since a record may
 * be read by a later start than the one that wrote it. Both hash functions give the same value for
 * the same bytes, so a hash taken from memory can be compared with one taken from a file.
 */
#include "storage/WriteJournal.h"

#include <algorithm>
#include <cerrno>
#include <vector>

#include <unistd.h>
#include <xxhash.h>

// The text of a write record, and the hashes it names contents by.
namespace WriteJournal {

namespace {

const char kFormat[] = "valdrix-write-intent 1";

// Pads to 16 digits, so 0x2b becomes "000000000000002b".
QByteArray hex(quint64 value)
{
    return QByteArray::number(value, 16).rightJustified(16, '0');
}

} // namespace

QByteArray encode(const Intent &in)
{
    QByteArray text = QByteArray(kFormat) + '\n';
    text += in.kind == Intent::Kind::InPlace ? "kind: in-place\n" : "kind: replace\n";
    // Percent-encoding turns a newline in a path into %0A, so no path can break the
    // one-line-per-key layout.
    text += "file: " + in.file.toPercentEncoding("/") + '\n';
    text += "device: " + QByteArray::number(in.device) + '\n';
    text += "inode: " + QByteArray::number(in.inode) + '\n';
    if (!in.copy.isEmpty())
        text += "copy: " + in.copy.toPercentEncoding("/") + '\n';
    if (!in.temporary.isEmpty())
        text += "temporary: " + in.temporary.toPercentEncoding("/") + '\n';
    if (in.oldSize >= 0)
        text += "old-size: " + QByteArray::number(in.oldSize) + "\nold-xxh3: " + hex(in.oldHash) + '\n';
    if (in.newSize >= 0)
        text += "new-size: " + QByteArray::number(in.newSize) + "\nnew-xxh3: " + hex(in.newHash) + '\n';
    // An unknown size drops its hash too; decode() then leaves the size at -1, which matches()
    // never accepts.
    if (in.leftSize >= 0)
        text += "left-size: " + QByteArray::number(in.leftSize) + "\nleft-xxh3: " + hex(in.leftHash) + '\n';
    return text + "end\n";
}

bool decode(const QByteArray &text, Intent &in)
{
    const QList<QByteArray> lines = text.split('\n');
    // The closing newline leaves an empty last piece, so "end" is the last but one: a bare format
    // line and "end" split into 3 pieces and pass here, but fail below for want of a kind.
    if (lines.size() < 3 || lines.first() != kFormat || lines.at(lines.size() - 2) != "end" || !lines.last().isEmpty())
        return false;
    in = Intent();
    // The first number that does not parse ends the loop; `in` is then partly filled and must not
    // be used.
    bool ok = true;
    bool hasKind = false;
    for (qsizetype i = 1; i < lines.size() - 2 && ok; ++i) {
        const QByteArray &line = lines.at(i);
        const qsizetype colon = line.indexOf(": ");
        if (colon < 0)
            return false;
        const QByteArray key = line.left(colon);
        const QByteArray value = line.mid(colon + 2);
        if (key == "kind") {
            hasKind = value == "in-place" || value == "replace";
            in.kind = value == "in-place" ? Intent::Kind::InPlace : Intent::Kind::Replace;
        } else if (key == "file") {
            in.file = QByteArray::fromPercentEncoding(value);
        } else if (key == "copy") {
            in.copy = QByteArray::fromPercentEncoding(value);
        } else if (key == "temporary") {
            in.temporary = QByteArray::fromPercentEncoding(value);
        } else if (key == "device") {
            in.device = value.toULongLong(&ok);
        } else if (key == "inode") {
            in.inode = value.toULongLong(&ok);
        } else if (key == "old-size") {
            in.oldSize = value.toLongLong(&ok);
        } else if (key == "new-size") {
            in.newSize = value.toLongLong(&ok);
        } else if (key == "old-xxh3") {
            in.oldHash = value.toULongLong(&ok, 16);
        } else if (key == "new-xxh3") {
            in.newHash = value.toULongLong(&ok, 16);
        } else if (key == "left-size") {
            in.leftSize = value.toLongLong(&ok);
        } else if (key == "left-xxh3") {
            in.leftHash = value.toULongLong(&ok, 16);
        } // keys of a later version are passed over
    }
    return ok && hasKind && in.file.startsWith('/');
}

quint64 hashOf(const char *data, qint64 size)
{
    return XXH3_64bits(data, size_t(size));
}

int hashOfFile(int fd, qint64 size, quint64 &hash)
{
    XXH3_state_t *state = XXH3_createState();
    if (!state)
        return ENOMEM;
    XXH3_64bits_reset(state);
    // At least one byte, at most 1 MiB: 2500000 bytes take reads of 1048576, 1048576 and 402848
    // when none falls short. Size 0 reads nothing and gives the hash of empty input.
    std::vector<char> buffer(size_t(std::clamp<qint64>(size, 1, 1 << 20)));
    int err = 0;
    for (qint64 at = 0; at < size && !err;) {
        const ssize_t n = ::pread(fd, buffer.data(), size_t(std::min<qint64>(size - at, qint64(buffer.size()))), off_t(at));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // The file ended before `size` bytes, so it counts as a read error.
            err = n < 0 ? errno : EIO;
            break;
        }
        XXH3_64bits_update(state, buffer.data(), size_t(n));
        at += n;
    }
    // Set even after an error, so callers check the result first.
    hash = XXH3_64bits_digest(state);
    XXH3_freeState(state);
    return err;
}

} // namespace WriteJournal

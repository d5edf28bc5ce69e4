#include "gather/ContentTest.h"

#include "document/BinaryContent.h"
#include "document/DocumentLimits.h"
#include "document/FindText.h"
#include "platform/DocumentCodec.h"
#include "storage/FileBlocks.h"

#include <QStringMatcher>

#include <array>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlockBytes = qint64(8) * 1024 * 1024;
// A worker keeps its read buffer for the next file up to this size.
constexpr qsizetype kKeptBufferBytes = qsizetype(4) * 1024 * 1024;

// The filter in both line-break styles, searched for in a text that comes in pieces:
// each piece is searched behind the end of the one before, so a hit across two
// pieces is found. Which style counts is known only at the end of the file: CR LF
// unless the file has LF and no CR LF (RunDocument::lfOnly).
class PieceSearch
{
public:
    enum Style { Lf, CrLf };

    PieceSearch(const QString &filterText, bool fold) : m_fold(fold)
    {
        QString crlf = filterText;
        crlf.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        m_patterns = {filterText, crlf};
        for (int s : {Lf, CrLf}) {
            m_matchers[s].setPattern(fold ? foldedCase(m_patterns[s]) : m_patterns[s]);
            m_overlap = qMax(m_overlap, m_patterns[s].size() - 1);
        }
    }

    void add(QString piece)
    {
        if (m_fold)
            foldCaseInPlace(piece);
        const QString window = m_tail + piece;
        for (int s : {Lf, CrLf})
            if (!m_hit[s])
                m_hit[s] = contains(window, s);
        m_tail = window.right(m_overlap);
    }

    bool hit(Style style) const { return m_hit[style]; }

private:
    // A hit that would cut a surrogate pair is no hit, as in RunDocument::find.
    bool contains(const QString &window, int s) const
    {
        const qsizetype length = m_patterns[s].size();
        for (qsizetype from = 0;;) {
            const qsizetype at = m_matchers[s].indexIn(window, from);
            if (at < 0)
                return false;
            if (!QChar::isLowSurrogate(window.at(at).unicode())
                && !QChar::isHighSurrogate(window.at(at + length - 1).unicode()))
                return true;
            from = at + 1;
        }
    }

    bool m_fold;
    std::array<QString, 2> m_patterns;
    std::array<QStringMatcher, 2> m_matchers;
    std::array<bool, 2> m_hit{false, false};
    qsizetype m_overlap = 0;
    QString m_tail;
};

enum class Pass { Passes, Fails, NotUtf8 };

// One pass over the file in blocks, decoding it with `codec`. The UTF-8 pass checks
// that the whole file is UTF-8 and gives up (NotUtf8) at the first fault, since the
// file is then read as Latin-1 from its first byte, as decodeDocument reads it.
Pass searchInBlocks(const QString &path, const QString &filterText, bool fold, DocumentText::Codec codec,
                    qint64 blockBytes)
{
    const bool latin1 = codec == DocumentText::Codec::Latin1;
    FileBlockReader reader(path);
    PieceSearch search(filterText, fold);
    bool hasLf = false;
    bool hasCrLf = false;
    char previous = 0;
    QByteArray block; // bytes not yet decoded: an unfinished UTF-8 sequence, then a new block
    bool more = true;
    const auto read = [&](qsizetype atLeast) {
        while (more && block.size() < atLeast)
            more = reader.readInto(block, blockBytes);
        return reader.ok();
    };
    if (!read(3)) // the first three bytes at least: a BOM is told whole
        return Pass::Fails;
    if (!latin1 && block.startsWith("\xEF\xBB\xBF"))
        block.remove(0, 3); // a BOM is not text
    for (;;) {
        const qsizetype usable = latin1 || !more ? block.size() : completeUtf8Length(block);
        const QByteArrayView bytes(block.constData(), usable);
        if (!latin1 && !isValidUtf8(bytes))
            return Pass::NotUtf8;
        // A hit with CR LF means the file has CR LF, so that style counts: the answer
        // is known. The UTF-8 pass still has to see that the rest is UTF-8.
        const bool known = search.hit(PieceSearch::CrLf);
        if (!known) {
            for (const char c : bytes) {
                if (c == '\n') {
                    hasLf = true;
                    hasCrLf = hasCrLf || previous == '\r';
                }
                previous = c;
            }
            search.add(decodeText(bytes, codec));
        }
        block.remove(0, usable);
        if (latin1 && search.hit(PieceSearch::CrLf))
            return Pass::Passes;
        if (!more)
            break;
        if (!read(block.size() + 1))
            return Pass::Fails;
    }
    if (search.hit(PieceSearch::CrLf))
        return Pass::Passes;
    const bool lfOnly = hasLf && !hasCrLf;
    return lfOnly && search.hit(PieceSearch::Lf) ? Pass::Passes : Pass::Fails;
}

} // namespace

ContentTest::ContentTest(const QString &filterText, Qt::CaseSensitivity compareMode, bool skipBinary)
    : m_filterText(filterText), m_fold(compareMode == Qt::CaseInsensitive), m_skipBinary(skipBinary), m_matcher(filterText, m_fold)
{
}

ContentTest ContentTest::textFilesOnly()
{
    ContentTest test(QString(), Qt::CaseSensitive, true);
    test.m_binaryOnly = true;
    return test;
}

bool ContentTest::passes(const QString &path) const
{
    return passes(path, kMaxDocumentBytes, kBlockBytes);
}

bool ContentTest::passes(const QString &path, qint64 wholeFileLimit, qint64 blockBytes) const
{
    FileBlockReader reader(path);
    if (!reader.ok())
        return m_binaryOnly;
    return passesOpen(reader.fd(), reader.size(), path, wholeFileLimit, blockBytes);
}

bool ContentTest::passesListed(int folderFd, const QByteArray &encodedName, const QString &path) const
{
    // O_NONBLOCK: should a FIFO have taken the file's place, the open does not wait.
    const int fd = ::openat(folderFd, encodedName.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return m_binaryOnly;
    struct stat st;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const bool found = regular ? passesOpen(fd, qint64(st.st_size), path, kMaxDocumentBytes, kBlockBytes) : m_binaryOnly;
    ::close(fd);
    return found;
}

namespace {
// Appends up to `wanted` bytes read from fd; false on a failure.
bool readMore(int fd, QByteArray &to, qint64 wanted)
{
    const qsizetype before = to.size();
    to.resize(before + qsizetype(wanted));
    qsizetype got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, to.data() + before + got, size_t(wanted - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            to.truncate(before + got);
            return n == 0;
        }
        got += n;
    }
    return true;
}
} // namespace

bool ContentTest::passesOpen(int fd, qint64 size, const QString &path, qint64 wholeFileLimit, qint64 blockBytes) const
{
    if (m_binaryOnly) {
        thread_local QByteArray head;
        head.truncate(0);
        // What cannot be read is not judged binary, as WalkFilter takes it.
        return !readMore(fd, head, qMin<qint64>(size, kBinaryTestBytes)) || !judgeContent(head).binary;
    }
    if (size > wholeFileLimit)
        return passesInBlocks(path, blockBytes);
    // One buffer per worker thread, read into with plain read calls: a scan reads
    // thousands of small files, and neither an allocation nor a copy per file is needed.
    thread_local QByteArray buffer;
    buffer.truncate(0);
    if (m_skipBinary) {
        if (!readMore(fd, buffer, qMin<qint64>(size, kBinaryTestBytes)))
            return false;
        if (judgeContent(buffer).binary)
            return false;
    }
    // A file that ends before its size said counts as empty, as a run's read takes it.
    const bool whole = readMore(fd, buffer, size - buffer.size()) && buffer.size() == size;
    const bool found = whole && m_matcher.matches(buffer);
    if (buffer.capacity() > kKeptBufferBytes)
        buffer = QByteArray();
    return found;
}

bool ContentTest::passesInBlocks(const QString &path, qint64 blockBytes) const
{
    if (m_skipBinary && judgeFile(path).binary)
        return false;
    if (m_filterText.isEmpty())
        return FileBlockReader(path).ok();
    Pass pass = searchInBlocks(path, m_filterText, m_fold, DocumentText::Codec::Utf8, blockBytes);
    if (pass == Pass::NotUtf8)
        pass = searchInBlocks(path, m_filterText, m_fold, DocumentText::Codec::Latin1, blockBytes);
    return pass == Pass::Passes;
}

bool fileContainsText(const QString &path, const QString &filterText, Qt::CaseSensitivity compareMode, qint64 wholeFileLimit,
                      qint64 blockBytes)
{
    return ContentTest(filterText, compareMode).passes(path, wholeFileLimit, blockBytes);
}

bool fileContainsText(const QString &path, const QString &filterText, Qt::CaseSensitivity compareMode)
{
    return ContentTest(filterText, compareMode).passes(path);
}

#include "gather/ContentTest.h"

#include "document/BinaryContent.h"
#include "document/DocumentLimits.h"
#include "document/PageReading.h"
#include "storage/FileBlocks.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kBlockBytes = qint64(8) * 1024 * 1024;
// A worker keeps its read buffer for the next file up to this size.
constexpr qsizetype kKeptBufferBytes = qsizetype(4) * 1024 * 1024;

enum class Pass { Passes, Fails, NotUtf8 };

// One pass over the file in blocks, read as a run reads it on the guess of `codec`
// (PageInBlocks), the filter searched for in its bytes in both line-break styles. The
// UTF-8 pass gives up (NotUtf8) at the first byte that is not UTF-8, since the file is
// then read as Latin-1 from its first byte.
Pass searchInBlocks(const QString &path, const ContentMatcher &matcher, DocumentText::Codec codec, qint64 blockBytes)
{
    const bool latin1 = codec == DocumentText::Codec::Latin1;
    FileBlockReader reader(path);
    PageInBlocks page(codec);
    // Without a line break in the filter both styles are the same search.
    const bool twoStyles = matcher.hasLineBreak();
    BytePieceSearch lfSearch(matcher.textPattern(true, codec));
    BytePieceSearch crlfSearch(twoStyles ? matcher.textPattern(false, codec) : nullptr);
    // A hit with CR LF means the file has CR LF, so that style counts: the answer is
    // known. The UTF-8 pass still has to see that the rest is UTF-8.
    const auto known = [&] { return twoStyles ? crlfSearch.found() : lfSearch.found(); };
    QByteArray block; // bytes not yet taken: an unfinished UTF-8 sequence, then a new block
    bool more = true;
    const auto read = [&](qsizetype atLeast) {
        while (more && block.size() < atLeast)
            more = reader.readInto(block, blockBytes);
        return reader.ok();
    };
    for (;;) {
        if (!read(block.size() + 1))
            return Pass::Fails;
        const std::optional<QByteArrayView> text = page.nextText(block, !more);
        if (!text)
            return Pass::NotUtf8;
        if (!known()) {
            lfSearch.add(*text);
            crlfSearch.add(*text);
        }
        block.remove(0, text->size());
        if (latin1 && known())
            return Pass::Passes;
        if (!more)
            break;
    }
    if (known())
        return Pass::Passes;
    return page.lfOnly() && lfSearch.found() ? Pass::Passes : Pass::Fails;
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
    Pass pass = searchInBlocks(path, m_matcher, DocumentText::Codec::Utf8, blockBytes);
    if (pass == Pass::NotUtf8)
        pass = searchInBlocks(path, m_matcher, DocumentText::Codec::Latin1, blockBytes);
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

#include "document/BinaryContent.h"

#include "storage/FileNames.h"

#include <QFile>

#include <fcntl.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
bool isTextControl(uchar byte)
{
    switch (byte) {
    case '\t': case '\n': case '\v': case '\f': case '\r':
    case 0x1B: // ESC, in logs with terminal colours
        return true;
    default:
        return false;
    }
}
// Where the byte-by-byte look is to begin: the first block of sixteen bytes that holds
// a byte below 0x20 other than tab to CR or ESC, or DEL; the last few bytes otherwise.
qsizetype firstBlockWithControl(const uchar *bytes, qsizetype size)
{
    qsizetype i = 0;
#if defined(__SSE2__)
    const __m128i below20 = _mm_set1_epi8(0x1F);
    const __m128i tab = _mm_set1_epi8('\t');
    const __m128i tabToCr = _mm_set1_epi8('\r' - '\t');
    const __m128i esc = _mm_set1_epi8(0x1B);
    const __m128i del = _mm_set1_epi8(0x7F);
    for (; i + 16 <= size; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        // Unsigned comparisons: min(x, limit) == x means x <= limit.
        const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(block, below20), block);
        const __m128i fromTab = _mm_sub_epi8(block, tab);
        const __m128i textControl = _mm_or_si128(_mm_cmpeq_epi8(_mm_min_epu8(fromTab, tabToCr), fromTab),
                                                 _mm_cmpeq_epi8(block, esc));
        const __m128i wrong = _mm_or_si128(_mm_andnot_si128(textControl, control), _mm_cmpeq_epi8(block, del));
        if (_mm_movemask_epi8(wrong) != 0)
            return i;
    }
#endif
    (void)bytes;
    return i;
}
} // namespace

QString BinaryVerdict::reason() const
{
    if (!binary)
        return {};
    if (byte == 0)
        return QStringLiteral("a NUL byte at offset %1").arg(offset);
    return QStringLiteral("the control byte 0x%1 at offset %2")
        .arg(uint(byte), 2, 16, QLatin1Char('0'))
        .arg(offset);
}

BinaryVerdict judgeContent(QByteArrayView head)
{
    head = head.first(qMin(head.size(), kBinaryTestBytes));
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF"))
        return {};
    const uchar *const bytes = reinterpret_cast<const uchar *>(head.data());
    const qsizetype size = head.size();
    // A scan judges every file of a folder: sixteen bytes at a time pass over text,
    // and the first block holding a control byte is looked at byte by byte.
    qsizetype i = firstBlockWithControl(bytes, size);
    for (; i < size; ++i) {
        const uchar byte = bytes[i];
        if ((byte < 0x20 && !isTextControl(byte)) || byte == 0x7F)
            return {true, i, byte};
    }
    return {};
}

BinaryVerdict judgeFile(const QString &path)
{
    // Only a regular file is opened: a FIFO would block the reader.
    if (FileNames::kindOf(path) != FileNames::Kind::File)
        return {};
    QFile file;
    const int fd = ::open(FileNames::nativeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || !file.open(fd, QIODevice::ReadOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
        if (fd >= 0)
            ::close(fd);
        return {};
    }
    return judgeContent(file.read(kBinaryTestBytes));
}

#include "cli/NameList.h"

#include "cli/Console.h"
#include "storage/FileNames.h"

#include <QDir>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// All a descriptor gives until its end; false (with errno) on a read error.
bool readToEnd(int fd, QByteArray &bytes)
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        bytes.append(chunk, got);
    }
}

} // namespace

NameList readNameList(const QString &file, const QString &workingFolder, bool nulSeparated)
{
    NameList list;
    const bool standardInput = file == QLatin1String("-");
    const QString shown = standardInput ? QStringLiteral("standard input") : Console::quotedName(file);
    // A file or a pipe (such as <(git ls-files)); a device or a folder is no list, and
    // is looked at before it is opened: opening a device can have effects of its own.
    const auto isList = [](const struct stat &st) {
        return S_ISREG(st.st_mode) || S_ISFIFO(st.st_mode) || S_ISSOCK(st.st_mode);
    };
    struct stat st {};
    int fd = STDIN_FILENO;
    if (!standardInput) {
        const QByteArray native = FileNames::nativeName(QDir(workingFolder).absoluteFilePath(file));
        if (::stat(native.constData(), &st) != 0) {
            list.error = QStringLiteral("%1: %2").arg(shown, qt_error_string(errno));
            return list;
        }
        if (!isList(st)) {
            list.error = QStringLiteral("%1: not a file or a pipe of names").arg(shown);
            return list;
        }
        // A named pipe waits for its writer, as the user who named it means.
        fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) {
            list.error = QStringLiteral("%1: %2").arg(shown, qt_error_string(errno));
            return list;
        }
    }
    QByteArray bytes;
    const bool listed = ::fstat(fd, &st) == 0 && isList(st);
    const bool read = listed && readToEnd(fd, bytes);
    const int readError = errno;
    if (!standardInput)
        ::close(fd);
    if (!listed) {
        list.error = QStringLiteral("%1: not a file or a pipe of names").arg(shown);
        return list;
    }
    if (!read) {
        list.error = QStringLiteral("%1: %2").arg(shown, qt_error_string(readError));
        return list;
    }
    const char separator = nulSeparated ? '\0' : '\n';
    for (qsizetype start = 0; start < bytes.size();) {
        qsizetype end = bytes.indexOf(separator, start);
        if (end < 0)
            end = bytes.size();
        if (end > start)
            list.names << FileNames::nameFromNative(QByteArrayView(bytes).sliced(start, end - start));
        start = end + 1;
    }
    return list;
}

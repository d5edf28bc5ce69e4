// Linked into every test program: desktop folders of the program's own (data, config,
// cache, state, runtime), made in a temporary folder before main and removed at exit.
// Test programs run side by side, several build trees at once, and the folders the
// desktop names are per user, not per program: without this, one program's write
// records, history and settings would be another's (or the user's own, for a test that
// takes the program's name). A test that wants other folders still sets them itself.
// A program holds a lock on its folder while it runs, so the folders of one that was
// killed (a test that timed out) are told from live ones and removed by the next start.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Children of a test program (runs of it or of valdrix it starts) inherit the folders,
// as runs by the same user share them.
const char kHomeVariable[] = "VX_TEST_HOME";
const char kHomePrefix[] = "vx-testhome-";

// The folders in `temp` that a test program made and no running one holds. One without
// anything in it may be a program's that has not taken its lock yet, and is left.
void removeLeftovers(const QString &temp)
{
    const QStringList names = QDir(temp).entryList({QLatin1String(kHomePrefix) + QLatin1Char('*')},
                                                   QDir::Dirs | QDir::NoSymLinks | QDir::Hidden);
    for (const QString &name : names) {
        const QString path = temp + QLatin1Char('/') + name;
        const int folder = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            continue;
        struct stat st = {};
        if (::fstat(folder, &st) == 0 && st.st_uid == ::geteuid() && ::flock(folder, LOCK_EX | LOCK_NB) == 0
            && !QDir(path).isEmpty())
            QDir(path).removeRecursively();
        ::close(folder);
    }
}

class OwnFolders
{
public:
    OwnFolders()
    {
        if (!qEnvironmentVariableIsEmpty(kHomeVariable))
            return;
        const QString temp = QDir::tempPath();
        removeLeftovers(temp);
        QByteArray home = QFile::encodeName(temp) + '/' + kHomePrefix + "XXXXXX";
        if (!::mkdtemp(home.data())) {
            std::perror("cannot make the test's own folders");
            std::exit(1);
        }
        m_home = home;
        m_madeBy = ::getpid();
        // Held until the program ends, however it ends; a program started from this one
        // does not hold it (O_CLOEXEC), a forked copy shares it.
        m_lock = ::open(home.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (m_lock < 0 || ::flock(m_lock, LOCK_EX) != 0) {
            std::perror("cannot lock the test's own folders");
            std::exit(1);
        }
        for (const char *kind : {"DATA", "CONFIG", "CACHE", "STATE", "RUNTIME"}) {
            const QByteArray folder = home + '/' + QByteArray(kind).toLower();
            ::mkdir(folder.constData(), 0700); // the runtime folder must be 0700
            const QByteArray variable =
                QByteArray("XDG_") + kind + (qstrcmp(kind, "RUNTIME") == 0 ? "_DIR" : "_HOME");
            qputenv(variable.constData(), folder);
        }
        qputenv(kHomeVariable, home);
    }
    ~OwnFolders()
    {
        // A forked child that exits normally must not take its parent's folders.
        if (!m_home.isEmpty() && ::getpid() == m_madeBy) {
            QDir(QFile::decodeName(m_home)).removeRecursively();
            ::close(m_lock);
        }
    }
    OwnFolders(const OwnFolders &) = delete;
    OwnFolders &operator=(const OwnFolders &) = delete;

private:
    QByteArray m_home;
    pid_t m_madeBy = 0;
    int m_lock = -1;
};

const OwnFolders g_ownFolders;

} // namespace

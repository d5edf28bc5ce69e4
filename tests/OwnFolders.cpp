// Linked into every test program: desktop folders of the program's own (data, config,
// cache, state, runtime), made in a temporary folder before main and removed at exit.
// Test programs run side by side, several build trees at once, and the folders the
// desktop names are per user, not per program: without this, one program's write
// records, history and settings would be another's (or the user's own, for a test that
// takes the program's name). A test that wants other folders still sets them itself.

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cstdio>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Children of a test program (runs of it or of valdrix it starts) inherit the folders,
// as runs by the same user share them.
const char kHomeVariable[] = "VX_TEST_HOME";

class OwnFolders
{
public:
    OwnFolders()
    {
        if (!qEnvironmentVariableIsEmpty(kHomeVariable))
            return;
        QByteArray home = QFile::encodeName(QDir::tempPath()) + "/vx-test-XXXXXX";
        if (!::mkdtemp(home.data())) {
            std::perror("cannot make the test's own folders");
            std::exit(1);
        }
        m_home = home;
        m_madeBy = ::getpid();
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
        if (!m_home.isEmpty() && ::getpid() == m_madeBy)
            QDir(QFile::decodeName(m_home)).removeRecursively();
    }
    OwnFolders(const OwnFolders &) = delete;
    OwnFolders &operator=(const OwnFolders &) = delete;

private:
    QByteArray m_home;
    pid_t m_madeBy = 0;
};

const OwnFolders g_ownFolders;

} // namespace

/*
 * Picks the folders for settings, data and scratch files and joins file names onto them. The first
 * request made without an override reads the situation, has foldersFor() turn it into three paths,
 * and keeps these until the process ends. A portable copy gets its executable's folder three
 * times, an installed one the desktop's folders, created on the way. The application object and
 * its name must be set before that request, since the paths are built from them. An override is
 * looked up at every request and leaves the kept paths as they are.
 */
#include "platform/AppFolder.h"

#include "platform/BuildConfig.h"
#include "storage/PrivateFolder.h"
#include "storage/FileNames.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString g_override;

bool sameFolder(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // The canonical path resolves links and is empty for a folder that does not exist, so two
    // missing folders do not count as the same.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

bool hasOurDesktopEntryBeside(const QString &executableFolder)
{
    if (QFileInfo(executableFolder).fileName() != QLatin1String("bin"))
        return false;
    // For an executable in /opt/x/bin this looks in /opt/x/share/applications.
    const QString entry = QStringLiteral("/../share/applications/") + QString::fromLatin1(BuildConfig::kAppId)
                          + QStringLiteral(".desktop");
    return QFileInfo(executableFolder + entry).isFile();
}

// A folder only this user can enter, whatever the umask: made 0700 (with the folders
// above it that are missing), or an existing real folder of ours tightened to 0700. A
// link or someone else's folder is not used.
bool makePrivateFolder(const QString &folder)
{
    const ownfiles::Opened made = ownfiles::openFolder(FileNames::nativeName(folder), true);
    if (!made.ok())
        qWarning("The folder %s is not used: %s", qPrintable(folder), qPrintable(made.refusal));
    return made.ok();
}

// The runtime folder comes first; when the variable is unset, names no folder, or the subfolder is
// refused, the cache folder takes its place.
QString privateScratchFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(runtime).isDir()) {
        QString folder = runtime + QLatin1Char('/') + QCoreApplication::applicationName();
        if (makePrivateFolder(folder))
            return folder;
    }
    QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    makePrivateFolder(cache);
    return cache; // when even this fails, the writes into it report the failure
}

// The data and config folders hold the log, the history and the settings: private too.
// One that cannot be made so is still named; the writes into it report the failure.
QString madeFolder(QStandardPaths::StandardLocation location)
{
    QString folder = QStandardPaths::writableLocation(location);
    makePrivateFolder(folder);
    return folder;
}

const AppFolder::Folders &currentFolders()
{
    // Worked out once: a later change of the environment or of the folder's permissions does not
    // move the files in mid-run.
    static const AppFolder::Folders folders = AppFolder::foldersFor(AppFolder::currentSituation());
    return folders;
}

QString inFolder(const QString &folder, const QString &name)
{
    // Keeps a folder such as "/" from giving "//name".
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

} // namespace

bool AppFolder::isInstalledCopy(const Situation &s)
{
    // One sign is enough, and the tests that look at the disk come last.
    return s.installedByBuild || !s.executableFolderWritable || sameFolder(s.executableFolder, s.installedBinFolder)
           || hasOurDesktopEntryBeside(s.executableFolder);
}

AppFolder::Folders AppFolder::foldersFor(const Situation &situation)
{
    if (!isInstalledCopy(situation))
        return {situation.executableFolder, situation.executableFolder, situation.executableFolder};
    return {madeFolder(QStandardPaths::AppConfigLocation), madeFolder(QStandardPaths::AppLocalDataLocation),
            privateScratchFolder()};
}

AppFolder::Situation AppFolder::currentSituation()
{
    Situation s;
    s.executableFolder = QCoreApplication::applicationDirPath();
    s.installedBinFolder = QString::fromUtf8(BuildConfig::kInstalledBinFolder);
    // An empty path counts as not writable, which makes this an installed copy and keeps
    // foldersFor() from handing out empty folder names.
    s.executableFolderWritable =
        !s.executableFolder.isEmpty() && ::access(FileNames::nativeName(s.executableFolder).constData(), W_OK) == 0;
    s.installedByBuild = BuildConfig::kInstalledLayout;
    return s;
}

QString AppFolder::configFile(const QString &name)
{
    return inFolder(g_override.isEmpty() ? currentFolders().config : g_override, name);
}

QString AppFolder::settingsFile()
{
    return configFile(QStringLiteral("settings.ini"));
}

QString AppFolder::settingsFileToWrite()
{
    QString path = settingsFile();
    // Without O_TRUNC an existing file keeps its contents. O_NOFOLLOW refuses a link in the file's
    // place, and O_NONBLOCK keeps the open from waiting on a pipe.
    const safewrite::Fd fd(::open(FileNames::nativeName(path).constData(),
                                  O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600));
    struct stat st {};
    // The checks and the change go through the descriptor, so they concern the file that was
    // opened even if the path is replaced meanwhile. The mask takes in the set-id and sticky bits:
    // 0644 and 04600 both become 0600.
    if (fd.valid() && ::fstat(fd.get(), &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid()
        && (st.st_mode & 07777) != 0600)
        (void)::fchmod(fd.get(), 0600);
    return path;
}

QString AppFolder::dataFile(const QString &name)
{
    return inFolder(g_override.isEmpty() ? currentFolders().data : g_override, name);
}

QString AppFolder::scratchFile(const QString &name)
{
    return inFolder(g_override.isEmpty() ? currentFolders().scratch : g_override, name);
}

void AppFolder::setOverride(const QString &folder)
{
    // An empty folder lifts the override; paths already handed out stay as they were.
    g_override = folder;
    if (!folder.isEmpty())
        QDir().mkpath(folder);
}

// Where the program's own files go: beside a portable copy, in the desktop's folders for
// an installed one, and the scratch folder private to the user.

#include "platform/AppFolder.h"
#include "history/RunHistory.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"
#include "templates/TemplateFormat.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QTest>

#include <map>

#include <sys/stat.h>

// The tests share one root folder and the environment that initTestCase() points into it. Whatever
// a test changes for the whole process, be it a variable, the override or the umask, it has to put
// back for the tests after it.
class TestAppFolder : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void layoutChoice_data();
    void layoutChoice();
    void scratchFolderIsPrivate_data();
    void scratchFolderIsPrivate();
    void overridePutsEveryKindInOneFolder();
    void privateWhateverTheUmask();
    void settingsFileOfOursIsMadePrivate();

private:
    QString at(const QString &relative) const { return m_root.filePath(relative); }
    static int modeOf(const QString &path);
    QTemporaryDir m_root;
};

int TestAppFolder::modeOf(const QString &path)
{
    // lstat() reports on a link itself and not on its target. A path that does not exist gives -1,
    // which equals no real mode, so a check for 0700 fails on a missing folder too.
    struct stat st{};
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

void TestAppFolder::initTestCase()
{
    QVERIFY(m_root.isValid());
    // The application name is the last part of the folders expected below, as in config/ and data/
    // under the root.
    QCoreApplication::setApplicationName(QStringLiteral("Valdrix"));
    // Each variable gets a folder named after it in lower case: XDG_CONFIG_HOME becomes config
    // under the root. The folders themselves are not made here, so the program has to make them.
    for (const char *name : {"CONFIG", "DATA", "CACHE"})
        qputenv((QByteArray("XDG_") + name + "_HOME").constData(), QFile::encodeName(at(QLatin1String(name).toString().toLower())));
    QVERIFY(QDir().mkpath(at("runtime")));
    // A real runtime folder is open to its owner alone, so the mode is set outright instead of
    // being left to the umask.
    QVERIFY(QFile::setPermissions(at("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(at("runtime")));

    // A build tree, an installed prefix, an unpacked install elsewhere, and a bin that
    // holds another program's desktop entry.
    for (const char *folder : {"build", "prefix/bin", "unpacked/usr/bin", "unpacked/usr/share/applications",
                               "other/bin", "other/share/applications"})
        QVERIFY(QDir().mkpath(at(QString::fromLatin1(folder))));
    // Gives the install folder a second path, so that comparing the two as plain text would not
    // find them equal.
    QVERIFY(QFile::link(at("prefix/bin"), at("bin-link")));
    // Both bin folders have a share/applications beside them, and what tells them apart is the
    // file name of the entry: this one is the program's own, the next one is not.
    QVERIFY(TestSupport::writeAll(at("unpacked/usr/share/applications/net.valdrix.Valdrix.desktop"), "[Desktop Entry]\n"));
    QVERIFY(TestSupport::writeAll(at("other/share/applications/org.example.Other.desktop"), "[Desktop Entry]\n"));
}

void TestAppFolder::layoutChoice_data()
{
    QTest::addColumn<QString>("executableFolder");
    // Whether the folder can be written is told to the code under test as a fact, so no folder has
    // to be locked, which would not stop root anyway.
    QTest::addColumn<bool>("writable");
    QTest::addColumn<bool>("byBuild");
    QTest::addColumn<bool>("installed");
    // The install prefix's bin is always prefix/bin here.
    QTest::newRow("build tree") << "build" << true << false << false;
    QTest::newRow("the prefix's bin, writable as for root") << "prefix/bin" << true << false << true;
    QTest::newRow("the prefix's bin reached through a link") << "bin-link" << true << false << true;
    QTest::newRow("unpacked install beside its desktop entry") << "unpacked/usr/bin" << true << false << true;
    QTest::newRow("a bin with another program's entry") << "other/bin" << true << false << false;
    // Same folder as the first row, but without write access the program cannot keep its files
    // beside itself and has to count as installed.
    QTest::newRow("portable copy in an unwritable folder") << "build" << false << false << true;
    QTest::newRow("build option") << "build" << true << true << true;
}

void TestAppFolder::layoutChoice()
{
    QFETCH(QString, executableFolder);
    QFETCH(bool, writable);
    QFETCH(bool, byBuild);
    QFETCH(bool, installed);
    AppFolder::Situation situation;
    situation.executableFolder = at(executableFolder);
    situation.installedBinFolder = at("prefix/bin");
    situation.executableFolderWritable = writable;
    situation.installedByBuild = byBuild;
    QCOMPARE(AppFolder::isInstalledCopy(situation), installed);

    const AppFolder::Folders folders = AppFolder::foldersFor(situation);
    // A portable copy keeps all three kinds of file in the executable's own folder, so there is
    // nothing more to check for it.
    if (!installed) {
        QCOMPARE(folders.config, situation.executableFolder);
        QCOMPARE(folders.data, situation.executableFolder);
        QCOMPARE(folders.scratch, situation.executableFolder);
        return;
    }
    QCOMPARE(folders.config, at("config/Valdrix"));
    QCOMPARE(folders.data, at("data/Valdrix"));
    QCOMPARE(folders.scratch, at("runtime/Valdrix"));
    // initTestCase() made neither config nor data, so this shows that the folders are created and
    // not merely named.
    for (const QString &folder : {folders.config, folders.data, folders.scratch})
        QVERIFY2(QFileInfo(folder).isDir(), qPrintable(folder));
    QCOMPARE(modeOf(folders.scratch), 0700);
    QVERIFY(!folders.scratch.startsWith(situation.executableFolder));
}

void TestAppFolder::scratchFolderIsPrivate_data()
{
    QTest::addColumn<QString>("runtime");      // what XDG_RUNTIME_DIR names
    QTest::addColumn<QString>("preparation");  // what already stands at runtime/Valdrix
    QTest::addColumn<QString>("expected");
    QTest::newRow("made in the runtime folder") << "rt-new" << "" << "rt-new/Valdrix";
    QTest::newRow("an open folder of ours is tightened") << "rt-open" << "folder-0755" << "rt-open/Valdrix";
    // The link's target is a folder of the same user, yet it must be passed over for the cache,
    // and its mode is checked below to be untouched.
    QTest::newRow("a link there is not followed") << "rt-link" << "link" << "cache/Valdrix";
    QTest::newRow("no runtime folder: the cache") << "" << "" << "cache/Valdrix";
    // The preparation "none" keeps the test from making the runtime folder, so the variable names
    // a path that does not exist.
    QTest::newRow("runtime folder missing: the cache") << "rt-missing-never-made" << "none" << "cache/Valdrix";
}

void TestAppFolder::scratchFolderIsPrivate()
{
    QFETCH(QString, runtime);
    QFETCH(QString, preparation);
    QFETCH(QString, expected);
    if (!runtime.isEmpty() && preparation != QLatin1String("none"))
        QVERIFY(QDir().mkpath(at(runtime)));
    const QString place = runtime.isEmpty() ? QString() : at(runtime + "/Valdrix");
    if (preparation == QLatin1String("folder-0755")) {
        QVERIFY(QDir().mkpath(place));
        // These flags come to mode 0705: everything for the owner, reading and entering for
        // others. That is open enough for the tightening to 0700 to show.
        QVERIFY(QFile::setPermissions(place, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                                 | QFileDevice::ReadOther | QFileDevice::ExeOther));
    } else if (preparation == QLatin1String("link")) {
        QVERIFY(QDir().mkpath(at("elsewhere")));
        QVERIFY(QFile::link(at("elsewhere"), place));
    }
    // Taken after the preparation and before the call. In rows that run before the link's row the
    // folder does not exist, and -1 is then compared with -1.
    const int linkTargetMode = modeOf(at("elsewhere"));
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime.isEmpty() ? QByteArray() : QFile::encodeName(at(runtime)));
    AppFolder::Situation installed;
    installed.executableFolder = at("build");
    installed.installedByBuild = true;
    const QString scratch = AppFolder::foldersFor(installed).scratch;
    // Put back before the first check, because a failing QCOMPARE returns from the function at
    // once.
    qputenv("XDG_RUNTIME_DIR", saved);

    QCOMPARE(scratch, at(expected));
    QCOMPARE(modeOf(scratch), 0700);
    QCOMPARE(modeOf(at("elsewhere")), linkTargetMode); // a link's target is never tightened
}

void TestAppFolder::overridePutsEveryKindInOneFolder()
{
    QTemporaryDir own;
    // The override wins over the choice between portable and installed, and a null string lifts it
    // again at the end.
    AppFolder::setOverride(own.path());
    QCOMPARE(AppFolder::configFile("default.def"), own.filePath("default.def"));
    QCOMPARE(AppFolder::dataFile("logfile.txt"), own.filePath("logfile.txt"));
    QCOMPARE(AppFolder::scratchFile("webpg.html"), own.filePath("webpg.html"));
    AppFolder::setOverride(QString());
}


// Under umask 000 every folder the program makes for itself (and those above it that it
// makes) is still 0700, an open one of its own is closed, and its own files are 0600:
// they name every page, and the journal's records say which files to write.
void TestAppFolder::privateWhateverTheUmask()
{
    const QString top = at("umask0");
    QVERIFY(QDir().mkpath(top + "/data/Valdrix"));
    // mkpath() leaves the mode to the umask, so chmod() sets it exactly. This is the open folder
    // that the program has to close.
    QCOMPARE(::chmod(QFile::encodeName(top + "/data/Valdrix").constData(), 0777), 0);
    QCOMPARE(modeOf(top + "/data/Valdrix"), 0777);
    // The umask belongs to the whole process, so it is 0 just for the middle part. Results are
    // kept in variables until it is restored, since a failing check in between would return and
    // leave it at 0.
    const mode_t savedMask = ::umask(0);
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    // Without a runtime folder the scratch folder falls back to the cache, so that path is tested
    // under this umask as well.
    qunsetenv("XDG_RUNTIME_DIR");
    std::map<QByteArray, QByteArray> savedHomes;
    for (const char *name : {"CONFIG", "DATA", "CACHE"})
        savedHomes[QByteArray("XDG_") + name + "_HOME"] = qgetenv((QByteArray("XDG_") + name + "_HOME").constData());
    for (const char *name : {"CONFIG", "DATA", "CACHE"})
        qputenv((QByteArray("XDG_") + name + "_HOME").constData(),
                QFile::encodeName(top + "/" + QLatin1String(name).toString().toLower()));
    AppFolder::Situation installed;
    installed.executableFolder = at("build");
    installed.installedByBuild = true;
    const AppFolder::Folders folders = AppFolder::foldersFor(installed);
    // Neither the journal folder nor the two above it exist yet, so all three have to be made, and
    // each is checked for 0700 below.
    WriteJournal::setFolder(top + "/journal-data/deeper/journal");
    const QString journal = WriteJournal::folder();
    const bool logWritten = appendRecord(folders.data + "/logfile.txt", "record\r\n").ok();
    const bool pageWritten = writeOwnFile(folders.scratch + "/webpg.html", "<p>page</p>").ok();
    // Sends settings.ini and default.def to the config folder, where their modes are read further
    // down.
    AppFolder::setOverride(folders.config);
    // Setting the limits is what writes settings.ini.
    RunHistory::setLimits(RunHistory::Limits{7, 1000});
    const bool templateWritten = TemplateFormat::writeFile(TemplateFormat::defaultTemplatePath(), {"a", "b"});
    AppFolder::setOverride(QString());
    // A page the user saves is none of the program's own: it gets the umask's mode.
    const bool savedWritten = writeFileSafely(at("umask0-saved.htm"), QByteArray("<p>saved</p>")).ok();
    WriteJournal::setFolder(QString());
    ::umask(savedMask);
    qputenv("XDG_RUNTIME_DIR", savedRuntime);
    for (const auto &[variable, value] : savedHomes)
        qputenv(variable.constData(), value);

    QCOMPARE(folders.data, top + "/data/Valdrix");
    // The list includes parents such as config and cache, since a private folder under an open
    // parent could still be renamed or replaced. A failure prints the mode in octal.
    for (const QString &folder : {folders.config, top + "/config", folders.data, folders.scratch, top + "/cache",
                                  journal, top + "/journal-data/deeper", top + "/journal-data"})
        QVERIFY2(modeOf(folder) == 0700, qPrintable(folder + QStringLiteral(": %1").arg(modeOf(folder), 0, 8)));
    QVERIFY(logWritten && pageWritten && templateWritten && savedWritten);
    QCOMPARE(modeOf(folders.data + "/logfile.txt"), 0600);
    QCOMPARE(modeOf(folders.scratch + "/webpg.html"), 0600);
    QCOMPARE(modeOf(folders.config + "/settings.ini"), 0600);
    QCOMPARE(modeOf(folders.config + "/default.def"), 0600);
    // With umask 0 nothing is taken off the usual 0666, which shows that the 0600 above comes from
    // the program and not from the umask.
    QCOMPARE(modeOf(at("umask0-saved.htm")), 0666);
}

// A settings.ini an earlier version made with the umask's mode is ours: it is made
// private at its next write and keeps what it held.
void TestAppFolder::settingsFileOfOursIsMadePrivate()
{
    QTemporaryDir own;
    const QString ini = own.filePath("settings.ini");
    QFile earlier(ini);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("[History]\nMaxRuns=5\n");
    // Closed so that the text is on disk before the program reads the file.
    earlier.close();
    QCOMPARE(::chmod(QFile::encodeName(ini).constData(), 0666), 0);
    AppFolder::setOverride(own.path());
    // Read before anything is written, so 5 can come from nowhere but the file made above.
    const int keptRuns = RunHistory::limits().maxRuns;
    // This is the write that has to tighten the mode from 0666 to 0600 while storing the new limit
    // of 9.
    RunHistory::setLimits(RunHistory::Limits{9, 1000});
    const int newRuns = RunHistory::limits().maxRuns;
    AppFolder::setOverride(QString());
    QCOMPARE(keptRuns, 5);
    QCOMPARE(newRuns, 9);
    QCOMPARE(modeOf(ini), 0600);
}

QTEST_GUILESS_MAIN(TestAppFolder)

#include "tst_appfolder.moc"

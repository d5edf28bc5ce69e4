// Write-back under real faults: a full disk, a file-size limit, immutable files, a
// read-only mount, an unprivileged user, and a kill in the middle of a run. After each,
// every file holds its whole old content (or, after a kill, its whole new content) and
// nothing but our recognisable temporary files is left beside it.

#include "FaultFixtures.h"
#include "storage/SafeWrite.h"
#include "storage/WriteJournal.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace FaultFixtures;

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

bool hardLink(const QString &from, const QString &to)
{
    return ::link(native(from).constData(), native(to).constData()) == 0;
}

QByteArray pattern(char c, int size)
{
    QByteArray bytes(size, c);
    for (int i = 0; i < size; i += 100)
        bytes[i] = '\n';
    return bytes;
}

} // namespace

class TestSafeWriteFaults : public QObject
{
    Q_OBJECT

private slots:
    void diskFull_data();
    void diskFull();
    void deviceFailsAtSync();
    void fileSizeLimit_data();
    void fileSizeLimit();
    void immutableFile_data();
    void immutableFile();
    void readOnlyMount();
    void unprivilegedUser_data();
    void unprivilegedUser();
    void killedMidRun();
    void cleanup();

private:
    pid_t m_child = -1;
};

void TestSafeWriteFaults::diskFull_data()
{
    QTest::addColumn<QString>("fileSystem");
    QTest::newRow("tmpfs") << "tmpfs";
    QTest::newRow("ext4 (delayed allocation)") << "ext4";
}

void TestSafeWriteFaults::diskFull()
{
    QFETCH(QString, fileSystem);
    std::unique_ptr<MountPoint> fs;
    if (fileSystem == "tmpfs")
        fs = std::make_unique<TmpfsMount>(1024 * 1024);
    else
        fs = std::make_unique<Ext4LoopMount>(4 * 1024 * 1024);
    if (!fs->ok())
        QSKIP(qPrintable(fs->why()));

    const QByteArray old = pattern('o', 100000);
    QVERIFY(put(fs->file("page.htm"), old));
    QVERIFY(put(fs->file("linked.htm"), old));
    QVERIFY(hardLink(fs->file("linked.htm"), fs->file("other name.htm")));
    QVERIFY(put(fs->file("logfile.txt"), "first record\r\n"));
    const ReadResult read = readWholeFile(fs->file("page.htm"), 1 << 20);
    QVERIFY(fillFileSystem(fs->path()));
    const QStringList names{"page.htm", "linked.htm", "other name.htm", "logfile.txt", "filler", "lost+found"};

    const QByteArray longer = pattern('n', 300000);
    for (const QByteArray &bytes : {longer, QByteArray("short")}) {
        const FileResult w = writeFileSafely(fs->file("page.htm"), bytes, read.snapshot);
        QCOMPARE(w.errorNumber, ErrorNumber::DiskFull);
        QCOMPARE(contentOf(fs->file("page.htm")), old);
        const FileResult l = writeFileSafely(fs->file("linked.htm"), bytes);
        QCOMPARE(l.errorNumber, ErrorNumber::DiskFull);
        QCOMPARE(contentOf(fs->file("linked.htm")), old);
        QCOMPARE(contentOf(fs->file("other name.htm")), old);
        QCOMPARE(namesBesides(fs->path(), names), QStringList());
    }
    // An unchanged file is not rewritten, but a rewrite could not have been made.
    QCOMPARE(touchUnchanged(fs->file("page.htm"), read.snapshot).errorNumber, ErrorNumber::DiskFull);
    const FileResult log = appendRecord(fs->file("logfile.txt"), pattern('r', 20000));
    QCOMPARE(log.errorNumber, ErrorNumber::DiskFull);
    QCOMPARE(contentOf(fs->file("logfile.txt")), QByteArray("first record\r\n"));

    // Room again: the same write goes through.
    QVERIFY(QFile::remove(fs->file("filler")));
    QVERIFY(writeFileSafely(fs->file("page.htm"), longer, read.snapshot).ok());
    QCOMPARE(contentOf(fs->file("page.htm")), longer);
}

// The file system accepts the data, but the device beneath it has no room: the failure
// comes only from the sync. A write that does not check its sync loses the file here.
void TestSafeWriteFaults::deviceFailsAtSync()
{
    TmpfsMount device(3 * 1024 * 1024);
    if (!device.ok())
        QSKIP(qPrintable(device.why()));
    Ext4LoopMount fs(16 * 1024 * 1024, device.path());
    if (!fs.ok())
        QSKIP(qPrintable(fs.why()));
    const QByteArray old = pattern('o', 5000);
    QVERIFY(writeFileSafely(fs.file("page.htm"), old).ok()); // synced: on the device
    QVERIFY(fillFileSystem(device.path()));

    const FileResult w = writeFileSafely(fs.file("page.htm"), pattern('n', 4 * 1024 * 1024));
    QVERIFY2(!w.ok(), "a write whose data never reached the device was reported done");
    QVERIFY2(w.errorNumber == ErrorNumber::DiskFull || w.errorNumber == ErrorNumber::DeviceIoError, qPrintable(w.detail));
    QCOMPARE(contentOf(fs.file("page.htm")), old);
    QCOMPARE(namesBesides(fs.path(), {"page.htm", "lost+found"}), QStringList());
}

void TestSafeWriteFaults::fileSizeLimit_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("file rewritten through a temporary file") << "single";
    QTest::newRow("hard-linked file rewritten in place") << "linked";
    QTest::newRow("log record") << "log";
}

// As under `ulimit -f`: a write stops part-way (a short write, then EFBIG). The program
// must not die of SIGXFSZ and must not leave the file cut short.
void TestSafeWriteFaults::fileSizeLimit()
{
    QFETCH(QString, target);
    QTemporaryDir dir;
    const QString path = dir.filePath("page.htm");
    const QByteArray old = pattern('o', 10000);
    QVERIFY(put(path, old));
    if (target == "linked")
        QVERIFY(hardLink(path, dir.filePath("second name.htm")));
    const QByteArray bigger = pattern('n', 200000);

    const int exitCode = runWithFileSizeLimit(64 * 1024, [&] {
        const FileResult r = target == "log" ? appendRecord(path, bigger) : writeFileSafely(path, bigger);
        return int(r.errorNumber);
    });
    if (exitCode == kCannotDropPrivileges)
        QSKIP("cannot set a file-size limit here");
    QVERIFY2(exitCode != 128 + SIGXFSZ, "SIGXFSZ killed the writer");
    QCOMPARE(exitCode, 61);
    QCOMPARE(contentOf(path), old);
    if (target == "linked")
        QCOMPARE(contentOf(dir.filePath("second name.htm")), old);
    QCOMPARE(namesBesides(dir.path(), {"page.htm", "second name.htm"}), QStringList());
}

void TestSafeWriteFaults::immutableFile_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("immutable (chattr +i)") << int(FS_IMMUTABLE_FL);
    QTest::newRow("append-only (chattr +a)") << int(FS_APPEND_FL);
}

void TestSafeWriteFaults::immutableFile()
{
    QFETCH(int, flag);
    // tmpfs takes these flags on recent kernels; an ext4 image everywhere else.
    std::unique_ptr<MountPoint> fs = std::make_unique<TmpfsMount>(256 * 1024);
    if (!fs->ok())
        QSKIP(qPrintable(fs->why()));
    QString path = fs->file("page.htm");
    QVERIFY(put(path, "old"));
    const auto setFlag = [&](bool on) {
        const int fd = ::open(native(path).constData(), O_RDONLY | O_CLOEXEC);
        int flags = 0;
        int err = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0 ? 0 : errno;
        flags = on ? flags | flag : flags & ~flag;
        if (!err && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) != 0)
            err = errno;
        ::close(fd);
        return err;
    };
    if (setFlag(true) != 0) {
        fs = std::make_unique<Ext4LoopMount>(2 * 1024 * 1024);
        if (!fs->ok())
            QSKIP(qPrintable("tmpfs has no file flags here, and " + fs->why()));
        path = fs->file("page.htm");
        QVERIFY(put(path, "old"));
        QCOMPARE(setFlag(true), 0);
    }
    const ReadResult read = readWholeFile(path, 100);
    QVERIFY(read.ok());
    const FileResult w = writeFileSafely(path, "new", read.snapshot);
    const FileResult t = touchUnchanged(path, read.snapshot);
    QCOMPARE(setFlag(false), 0);
    QCOMPARE(w.errorNumber, ErrorNumber::PermissionDenied);
    QCOMPARE(t.errorNumber, ErrorNumber::PermissionDenied);
    QCOMPARE(contentOf(path), QByteArray("old"));
    QCOMPARE(namesBesides(fs->path(), {"page.htm", "lost+found"}), QStringList());
}

void TestSafeWriteFaults::readOnlyMount()
{
    QTemporaryDir source;
    QVERIFY(put(source.filePath("page.htm"), "old"));
    QVERIFY(put(source.filePath("logfile.txt"), "log\r\n"));
    ReadOnlyBindMount view(source.path());
    if (!view.ok())
        QSKIP(qPrintable(view.why()));
    const ReadResult read = readWholeFile(view.file("page.htm"), 100);
    QVERIFY(read.ok());
    QCOMPARE(writeFileSafely(view.file("page.htm"), "new", read.snapshot).errorNumber, ErrorNumber::PathFileAccess);
    QCOMPARE(touchUnchanged(view.file("page.htm"), read.snapshot).errorNumber, ErrorNumber::PathFileAccess);
    QCOMPARE(appendRecord(view.file("logfile.txt"), "more\r\n").errorNumber, ErrorNumber::PathFileAccess);
    QCOMPARE(writeFileSafely(view.file("new.htm"), "new").errorNumber, ErrorNumber::PathFileAccess);
    QCOMPARE(contentOf(source.filePath("page.htm")), QByteArray("old"));
    QCOMPARE(contentOf(source.filePath("logfile.txt")), QByteArray("log\r\n"));
    QCOMPARE(namesBesides(source.path(), {"page.htm", "logfile.txt"}), QStringList());
}

void TestSafeWriteFaults::unprivilegedUser_data()
{
    QTest::addColumn<bool>("theirFolder");
    QTest::addColumn<bool>("theirFile");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("readError");
    QTest::addColumn<int>("writeError");
    // In a folder they may write, a rename would replace any file: the file decides.
    QTest::newRow("their read-only file") << true << true << 0444 << 0 << 70;
    QTest::newRow("someone else's file in their folder") << true << false << 0644 << 0 << 70;
    QTest::newRow("someone else's private file") << true << false << 0600 << 70 << 70;
    QTest::newRow("their file in a folder they cannot write") << false << true << 0644 << 0 << 70;
    QTest::newRow("their own file in their folder") << true << true << 0644 << 0 << 0;
}

// Run as nobody, so that the kernel's permission checks apply (root passes them all).
void TestSafeWriteFaults::unprivilegedUser()
{
    QFETCH(bool, theirFolder);
    QFETCH(bool, theirFile);
    QFETCH(int, mode);
    QFETCH(int, readError);
    QFETCH(int, writeError);
    if (::geteuid() != 0)
        QSKIP("needs root to hand files to the user nobody");
    const Nobody who = nobody();
    QTemporaryDir dir;
    QCOMPARE(::chmod(native(dir.path()).constData(), 0755), 0);
    const QString folder = dir.filePath("site");
    const QString path = folder + "/page.htm";
    QVERIFY(QDir(dir.path()).mkdir("site"));
    QVERIFY(put(path, "old"));
    QCOMPARE(::chmod(native(path).constData(), mode_t(mode)), 0);
    if (theirFolder)
        QCOMPARE(::chown(native(folder).constData(), who.uid, who.gid), 0);
    if (theirFile)
        QCOMPARE(::chown(native(path).constData(), who.uid, who.gid), 0);

    const int read = runAsNobody([&] { return int(readWholeFile(path, 100).errorNumber); });
    if (read == kCannotDropPrivileges)
        QSKIP("cannot switch to the user nobody here");
    QCOMPARE(read, readError);
    QCOMPARE(runAsNobody([&] { return int(touchUnchanged(path, FileSnapshot()).errorNumber); }), writeError);
    QCOMPARE(runAsNobody([&] { return int(writeFileSafely(path, "new").errorNumber); }), writeError);
    QCOMPARE(contentOf(path), QByteArray(writeError ? "old" : "new"));
    QCOMPARE(namesBesides(folder, {"page.htm"}), QStringList());
}

// A child rewrites a set of files and is killed at random moments, many times. Each file
// must then hold its whole old or its whole new content. A hard-linked file, rewritten
// in place, may be caught half-written, but then the synced copy of its old content
// stands beside it. Anything else left over is one of our temporary files.
void TestSafeWriteFaults::killedMidRun()
{
    QTemporaryDir dir;
    constexpr int kFiles = 24;
    constexpr int kLinked = 4; // the last ones have a second name
    const auto name = [](int i) { return QStringLiteral("page%1.htm").arg(i); };
    const auto oldContent = [](int i) { return pattern(char('a' + i), 40000 + 977 * i); };
    const auto newContent = [](int i) { return pattern(char('A' + i), 60000 + 1013 * i); };
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        names << name(i);
        if (i >= kFiles - kLinked)
            names << name(i) + ".link";
    }
    const auto reset = [&] {
        for (const QString &leftover : namesBesides(dir.path(), names))
            QFile::remove(dir.filePath(leftover));
        for (int i = 0; i < kFiles; ++i) {
            QFile::remove(dir.filePath(name(i)));
            QFile::remove(dir.filePath(name(i) + ".link"));
            put(dir.filePath(name(i)), oldContent(i));
            if (i >= kFiles - kLinked)
                hardLink(dir.filePath(name(i)), dir.filePath(name(i) + ".link"));
        }
    };
    // The child reports each finished file through a pipe, so that a kill can be aimed
    // at any file of the run, then lands at a random moment within that file's write.
    int progress[2] = {-1, -1};
    const auto startRun = [&] {
        QVERIFY(::pipe(progress) == 0);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(progress[0]);
            for (int i = 0; i < kFiles; ++i) {
                if (!writeFileSafely(dir.filePath(name(i)), newContent(i)).ok())
                    ::_exit(1);
                (void)!::write(progress[1], "+", 1);
            }
            ::_exit(0);
        }
        ::close(progress[1]);
        m_child = pid;
    };
    const auto waitForFiles = [&](int count) {
        char mark;
        for (int seen = 0; seen < count && ::read(progress[0], &mark, 1) == 1; ++seen) {
        }
    };

    // One whole run first: how long one file takes.
    reset();
    QElapsedTimer clock;
    clock.start();
    startRun();
    waitForFiles(kFiles);
    int status = 0;
    ::waitpid(m_child, &status, 0);
    ::close(progress[0]);
    const double fileNs = double(clock.nsecsElapsed()) / kFiles;
    QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    QRandomGenerator random(7);
    for (int round = 0; round < 40; ++round) {
        reset();
        const int finished = random.bounded(kFiles);
        startRun();
        waitForFiles(finished);
        const timespec delay{0, long(random.bounded(1.5 * fileNs))};
        ::nanosleep(&delay, nullptr);
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, &status, 0);
        ::close(progress[0]);

        const QStringList leftovers = namesBesides(dir.path(), names);
        for (const QString &leftover : leftovers)
            QVERIFY2(isSafeWriteTemporary(leftover), qPrintable(leftover));
        for (int i = 0; i < kFiles; ++i) {
            const QByteArray now = contentOf(dir.filePath(name(i)));
            QVERIFY2(i >= finished || now == newContent(i), qPrintable(name(i) + " lost its new content"));
            if (now == newContent(i) || now == oldContent(i))
                continue;
            QVERIFY2(i >= kFiles - kLinked, qPrintable(name(i) + " is neither old nor new"));
            bool copyKept = false;
            for (const QString &leftover : leftovers)
                copyKept = copyKept || contentOf(dir.filePath(leftover)) == oldContent(i);
            QVERIFY2(copyKept, qPrintable(name(i) + " is half-written without a copy of its old content"));
        }
    }
}

void TestSafeWriteFaults::cleanup()
{
    if (m_child > 0) {
        ::kill(m_child, SIGKILL);
        ::waitpid(m_child, nullptr, 0);
        m_child = -1;
    }
}

int main(int argc, char *argv[])
{
    FaultFixtures::usePrivateMountNamespace();
    QCoreApplication app(argc, argv);
    QTemporaryDir data; // the killed writes' records, and the history beside them
    WriteJournal::setFolder(data.filePath(QStringLiteral("journal")));
    TestSafeWriteFaults test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_safewritefaults.moc"

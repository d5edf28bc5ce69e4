// Reading and writing back users' files: what a rewrite keeps (links, mode, owner,
// extended attributes), what it refuses (anything but a regular file, a file another
// program changed), and how the failures are numbered.

#include "FaultFixtures.h"
#include "storage/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>

using FaultFixtures::contentOf;
using FaultFixtures::put;
using Status = FileResult::Status;

namespace {

// lstat, not stat, so a link is described itself and not what it points to: the S_ISLNK checks and
// the rows with a dangling or looping link depend on that. The result of the call is not checked,
// and a path that cannot be looked up gives the zeroed struct.
struct stat statOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st;
}

// The bytes that system calls take as a path. The QByteArray returned is a temporary, so
// constData() on it holds only until the end of the full expression: use it inside the call, or
// keep the array in a variable first.
QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

} // namespace

// QTest runs each private slot as a test, once per row where a function of the same name ending in
// _data exists. The tests share only m_dir, which init() replaces before each run, so they need no
// order among themselves.
class TestSafeWrite : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void readGivesBytesAndSnapshot();
    void sizeLimit();
    void shortRead();
    void notARegularFile_data();
    void notARegularFile();
    void linkStaysAndTargetChanges();
    void hardLinksAllSeeNewContent_data();
    void hardLinksAllSeeNewContent();
    void modeKept_data();
    void modeKept();
    void ownerAndGroupKept();
    void extendedAttributesAndAclKept();
    void changedByAnotherProcessIsNotOverwritten_data();
    void changedByAnotherProcessIsNotOverwritten();
    void deletedSinceReadIsNotCreated();
    void folderReplacedMidRunIsNotFollowed();
    void newFileIsCreated();
    void scratchModeIsAtomicToo();
    void touchKeepsContentAndMovesTime();
    void appendRecord();
    void temporaryNames();

private:
    // Builds a path only; nothing has to exist there, and several tests rely on a name that does
    // not.
    QString file(const QString &name) const { return m_dir->filePath(name); }
    // Held by pointer so that init() can put a new directory in its place; destroying the old
    // QTemporaryDir removes it with what is in it.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Called before each test and before each data row. Fixed names such as "target" can therefore be
// used again, and the checks for leftover names see only what the current row made.
void TestSafeWrite::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeWrite::readGivesBytesAndSnapshot()
{
    // The length 6 is needed: without it the constructor would stop at the zero byte and keep 4
    // bytes. The total is 70006 bytes, more than one 64 KiB block, and the CR LF and the zero byte
    // must come back unchanged.
    const QByteArray bytes = QByteArray("a\r\nb\0c", 6) + QByteArray(70000, 'x');
    QVERIFY(put(file("page.htm"), bytes));
    const ReadResult r = readWholeFile(file("page.htm"), 1 << 20);
    QVERIFY2(r.ok(), qPrintable(r.detail));
    QCOMPARE(r.bytes, bytes);
    const struct stat st = statOf(file("page.htm"));
    QVERIFY(r.snapshot.valid);
    QCOMPARE(r.snapshot.size, bytes.size());
    // The seconds are widened before the multiplication so that it is done in 64 bits: 2 s and 5
    // ns give 2000000005.
    QCOMPARE(r.snapshot.mtimeNs, qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec);
    QCOMPARE(r.snapshot.inode, quint64(st.st_ino));
    QCOMPARE(r.snapshot.device, quint64(st.st_dev));
}

// The limit is inclusive: 1000 bytes are refused at 999 and accepted at 1000. A refused read
// returns no bytes at all, so a caller cannot take a cut-off beginning for the page.
void TestSafeWrite::sizeLimit()
{
    QVERIFY(put(file("big.htm"), QByteArray(1000, 'b')));
    const ReadResult over = readWholeFile(file("big.htm"), 999);
    QCOMPARE(over.status, Status::TooBig);
    QCOMPARE(over.errorNumber, ErrorNumber::Overflow);
    QVERIFY(over.bytes.isEmpty());
    QVERIFY(readWholeFile(file("big.htm"), 1000).ok());
}

// A file that ends before the size it reports: sysfs files say 4096 bytes and hold less.
void TestSafeWrite::shortRead()
{
    QString source;
    for (const char *candidate : {"/sys/kernel/mm/transparent_hugepage/enabled", "/sys/power/state",
                                  "/sys/kernel/profiling"}) {
        const QString path = QString::fromLatin1(candidate);
        // size() is what the file system reports, contentOf() what can really be read. isFile()
        // drops candidates that this kernel does not have. The loop does not stop at a match, so
        // the last suitable candidate is used.
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > contentOf(path).size())
            source = path;
    }
    if (source.isEmpty())
        QSKIP("no file here reports a size larger than its content (sysfs is not mounted)");
    // A symbolic link, so the read also has to follow it out of the test directory to the real
    // file.
    QVERIFY(QFile::link(source, file("short.htm")));
    const ReadResult r = readWholeFile(file("short.htm"), 1 << 20);
    // Fewer bytes than reported is a failure, not a success with a shorter result, which a later
    // write-back would make permanent.
    QCOMPARE(r.status, Status::ShortRead);
    QCOMPARE(r.errorNumber, ErrorNumber::PastEndOfFile);
}

// An expected error of 0 means success. Only the missing file has that, and only for writing: a
// plain write may create a file, but not through a dangling link, which fails both ways.
void TestSafeWrite::notARegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("readError");
    QTest::addColumn<int>("writeError");
    QTest::newRow("missing file") << "missing" << 53 << 0;
    QTest::newRow("missing folder") << "missing folder" << 76 << 76;
    QTest::newRow("file as a folder") << "file as folder" << 76 << 76;
    QTest::newRow("directory") << "directory" << 75 << 75;
    QTest::newRow("FIFO") << "fifo" << 75 << 75;
    QTest::newRow("socket") << "socket" << 75 << 75;
    QTest::newRow("link to a device that never ends") << "zero" << 75 << 75;
    QTest::newRow("dangling link") << "dangling" << 53 << 53;
    QTest::newRow("link loop") << "loop" << 75 << 75;
}

// Nothing but a regular file is read or written; nothing blocks (a FIFO without a
// writer would hang a plain open), and what stands at the path is left as it was.
void TestSafeWrite::notARegularFile()
{
    QFETCH(QString, kind);
    QFETCH(int, readError);
    QFETCH(int, writeError);
    // The "missing" row has no branch below: this path is simply left without a file.
    QString path = file("target");
    if (kind == "missing folder") {
        path = file("nowhere/target");
    } else if (kind == "file as folder") {
        QVERIFY(put(file("plain"), "x"));
        path = file("plain/target");
    } else if (kind == "directory") {
        QVERIFY(QDir(m_dir->path()).mkdir("target"));
    } else if (kind == "fifo") {
        QCOMPARE(::mkfifo(native(path).constData(), 0644), 0);
    } else if (kind == "socket") {
        const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy cuts the path to the size of sun_path and always ends it with a zero byte.
        qstrncpy(address.sun_path, native(path).constData(), sizeof address.sun_path);
        // bind() creates the socket's entry in the directory. Closing the descriptor does not
        // remove it, so the path still names a socket when it is read.
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        ::close(s);
    } else if (kind == "zero") {
        QVERIFY(QFile::link("/dev/zero", path));
    } else if (kind == "dangling") {
        QVERIFY(QFile::link(file("gone"), path));
    } else if (kind == "loop") {
        // target points to loop2 and loop2 back to target. Making a link does not require its
        // target to exist, so the first one succeeds too.
        QVERIFY(QFile::link(file("loop2"), path));
        QVERIFY(QFile::link(path, file("loop2")));
    }
    // Taken after the setup and before the first call under test, as the state that refused calls
    // must leave alone.
    const struct stat before = statOf(path);

    // The reads and the touch come before the write because, in the "missing" row, the write
    // creates the file and they would no longer fail.
    const ReadResult read = readWholeFile(path, 1 << 20);
    QVERIFY(!read.ok());
    QCOMPARE(int(read.errorNumber), readError);
    const ReadResult asRunReads = readWholeFile(path, 1 << 20, KeepFolder::Yes);
    QCOMPARE(int(asRunReads.errorNumber), readError);
    // A failed read hands out no folder, even when one was asked for.
    QVERIFY(!asRunReads.folder);
    const FileResult touched = touchUnchanged(path, FileSnapshot());
    QVERIFY(!touched.ok());
    // A touch never creates a file. The "missing" row expects 0 from the write, so its touch needs
    // 53 spelled out here; in the other rows the touch fails with the same number as the write.
    QCOMPARE(int(touched.errorNumber), readError == 53 ? 53 : writeError);
    const FileResult written = writeFileSafely(path, "new");
    QCOMPARE(int(written.errorNumber), writeError);
    if (writeError) {
        QVERIFY(!written.ok());
        const struct stat after = statOf(path);
        // Where the path cannot be looked up at all, as with the missing folder, both structs are
        // zeroed and compare equal.
        QCOMPARE(after.st_mode, before.st_mode);
        QCOMPARE(after.st_ino, before.st_ino);
        // The three names are those the setup may have made. Any other entry would be a temporary
        // file left behind or a folder created on the way.
        QCOMPARE(FaultFixtures::namesBesides(m_dir->path(), {"target", "plain", "loop2"}), QStringList());
    }
    // By now the write has created the file of the "missing" row, so the record goes to a regular
    // file there and is refused in the other rows. The leading :: is needed because the test
    // method of the same name hides the function.
    QCOMPARE(::appendRecord(path, "record").ok(), kind == "missing"); // the log never follows a link
}

void TestSafeWrite::linkStaysAndTargetChanges()
{
    QVERIFY(QDir(m_dir->path()).mkpath("site/pages"));
    QVERIFY(put(file("site/pages/real.htm"), "old"));
    QVERIFY(QDir(m_dir->path()).mkdir("links"));
    // A relative link through a second link: both stay as they are.
    QCOMPARE(::symlink("../site/pages/real.htm", native(file("links/first.htm")).constData()), 0);
    // Relative targets are resolved from the folder holding the link: second.htm leads to
    // links/first.htm, and that to site/pages/real.htm.
    QCOMPARE(::symlink("first.htm", native(file("links/second.htm")).constData()), 0);

    const ReadResult r = readWholeFile(file("links/second.htm"), 1000);
    QVERIFY(r.ok());
    QCOMPARE(r.bytes, QByteArray("old"));
    // The snapshot was read through both links, so the write has to follow them to the same file
    // for the comparison to hold.
    const FileResult w = writeFileSafely(file("links/second.htm"), "new", r.snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("site/pages/real.htm")), QByteArray("new"));
    QCOMPARE(QFile::symLinkTarget(file("links/second.htm")), file("links/first.htm"));
    QVERIFY(S_ISLNK(statOf(file("links/first.htm")).st_mode));
    QVERIFY(S_ISLNK(statOf(file("links/second.htm")).st_mode));
    // Both folders are checked, since a temporary file could be left beside the link as well as
    // beside the real file.
    QCOMPARE(FaultFixtures::namesBesides(file("links"), {"first.htm", "second.htm"}), QStringList());
    QCOMPARE(FaultFixtures::namesBesides(file("site/pages"), {"real.htm"}), QStringList());
}

// The old content is 5000 bytes. The longer row has to grow the file; the other two have to cut
// it, or old bytes would remain after the new ones: 4999 of them after "s".
void TestSafeWrite::hardLinksAllSeeNewContent_data()
{
    QTest::addColumn<QByteArray>("newContent");
    QTest::newRow("longer") << QByteArray(300000, 'L');
    QTest::newRow("shorter") << QByteArray("s");
    QTest::newRow("empty") << QByteArray();
}

void TestSafeWrite::hardLinksAllSeeNewContent()
{
    QFETCH(QByteArray, newContent);
    QVERIFY(QDir(m_dir->path()).mkdir("other"));
    QVERIFY(put(file("a.htm"), QByteArray(5000, 'o')));
    // The second name is in another folder, where a writer looking only beside a.htm would not
    // find it.
    QCOMPARE(::link(native(file("a.htm")).constData(), native(file("other/b.htm")).constData()), 0);
    const struct stat before = statOf(file("a.htm"));

    const ReadResult r = readWholeFile(file("a.htm"), 1 << 20);
    const FileResult w = writeFileSafely(file("a.htm"), newContent, r.snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("a.htm")), newContent);
    QCOMPARE(contentOf(file("other/b.htm")), newContent);
    const struct stat after = statOf(file("a.htm"));
    // The same inode with two names proves a rewrite in place. A rename would give a.htm a new
    // inode and leave other/b.htm with the old content and a link count of 1.
    QCOMPARE(after.st_ino, before.st_ino);
    QCOMPARE(after.st_nlink, nlink_t(2));
    QCOMPARE(FaultFixtures::namesBesides(m_dir->path(), {"a.htm", "other"}), QStringList());
}

void TestSafeWrite::modeKept_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("0444 read-only") << 0444;
    QTest::newRow("0600 private") << 0600;
    QTest::newRow("0640") << 0640;
    QTest::newRow("0755 executable") << 0755;
    QTest::newRow("06755 set-id bits") << 06755;
}

void TestSafeWrite::modeKept()
{
    QFETCH(int, mode);
    QVERIFY(put(file("m.htm"), "old"));
    QCOMPARE(::chmod(native(file("m.htm")).constData(), mode_t(mode)), 0);
    // The snapshot is read after the chmod, so it describes the file in the state the write will
    // find.
    const FileResult w = writeFileSafely(file("m.htm"), "new", readWholeFile(file("m.htm"), 100).snapshot);
    // 0200 is the owner's write bit. Of the rows only 0444 lacks it, so only that row takes this
    // branch, and only when not run as root.
    if (!(mode & 0200) && ::geteuid() != 0) {
        // Only root may write a read-only file, although the folder would allow the rename.
        QCOMPARE(w.errorNumber, ErrorNumber::PermissionDenied);
        QCOMPARE(contentOf(file("m.htm")), QByteArray("old"));
        return;
    }
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("m.htm")), QByteArray("new"));
    // 07777 drops the file type but keeps the set-id bits, which a mask of 0777 would hide: 06755
    // would then compare as 0755.
    QCOMPARE(int(statOf(file("m.htm")).st_mode & 07777), mode);
}

void TestSafeWrite::ownerAndGroupKept()
{
    if (::geteuid() != 0)
        QSKIP("giving a file to another owner needs root");
    const FaultFixtures::Nobody who = FaultFixtures::nobody();
    QVERIFY(put(file("owned.htm"), "old"));
    QCOMPARE(::chown(native(file("owned.htm")).constData(), who.uid, who.gid), 0);
    QCOMPARE(::chmod(native(file("owned.htm")).constData(), 02640), 0);
    const FileResult w = writeFileSafely(file("owned.htm"), "new", readWholeFile(file("owned.htm"), 100).snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    const struct stat st = statOf(file("owned.htm"));
    QCOMPARE(st.st_uid, who.uid);
    QCOMPARE(st.st_gid, who.gid);
    QCOMPARE(int(st.st_mode & 07777), 02640); // chown clears set-id bits: the mode comes after
}

// A POSIX ACL as the kernel stores it: user::rw- user:nobody:r-- group::r-- mask::r-- other::---
static QByteArray aclForNobody(uid_t nobody)
{
    // Two 16-bit fields and one 32-bit field make 8 bytes without padding, so the array can be
    // copied as it lies: 5 entries and the 4-byte header give 44 bytes.
    struct Entry { quint16 tag, perm; quint32 id; };
    // The kernel accepts the entries only in this order, and requires the mask once a named user
    // is present. 0xFFFFFFFF fills the id of entries that name nobody in particular.
    const Entry entries[] = {{0x01, 6, 0xFFFFFFFF}, {0x02, 4, nobody}, {0x04, 4, 0xFFFFFFFF},
                             {0x10, 4, 0xFFFFFFFF}, {0x20, 0, 0xFFFFFFFF}};
    QByteArray acl;
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char *>(&version), 4);
    acl.append(reinterpret_cast<const char *>(entries), sizeof entries);
    return acl;
}

// A marker is returned on failure, so that a lost attribute differs from an empty one. Values over
// 256 bytes also count as failed; the 44-byte ACL fits.
static QByteArray attribute(const QString &path, const char *name)
{
    char value[256];
    const ssize_t n = ::getxattr(native(path).constData(), name, value, sizeof value);
    return n < 0 ? QByteArray("<none>") : QByteArray(value, int(n));
}

void TestSafeWrite::extendedAttributesAndAclKept()
{
    QVERIFY(put(file("x.htm"), "old"));
    const QByteArray path = native(file("x.htm"));
    if (::setxattr(path.constData(), "user.test", "kept", 4, 0) != 0)
        QSKIP(qPrintable("this file system has no user extended attributes: "
                         + FaultFixtures::systemError(errno)));
    const QByteArray acl = aclForNobody(FaultFixtures::nobody().uid);
    // Remembered instead of skipping at once: a file system may have user attributes without ACLs,
    // and the first part is still worth checking there.
    const bool hasAcl = ::setxattr(path.constData(), "system.posix_acl_access", acl.constData(),
                                   size_t(acl.size()), 0) == 0;
    const FileResult w = writeFileSafely(file("x.htm"), "new", readWholeFile(file("x.htm"), 100).snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("x.htm")), QByteArray("new"));
    QCOMPARE(attribute(file("x.htm"), "user.test"), QByteArray("kept"));
    if (!hasAcl)
        QSKIP("user xattrs kept; this file system has no POSIX ACLs to check");
    QCOMPARE(attribute(file("x.htm"), "system.posix_acl_access"), acl);
}

void TestSafeWrite::changedByAnotherProcessIsNotOverwritten_data()
{
    QTest::addColumn<QString>("otherProgram");
    QTest::addColumn<bool>("asRunReads"); // read and written in the folder the read kept
    // Each of the four changes runs twice, with and without the kept folder, which makes 8 rows.
    for (const bool kept : {false, true}) {
        const QString how = kept ? QStringLiteral(", in the folder kept") : QString();
        // The file grows from 11 to 15 bytes, so the size alone gives this change away.
        QTest::newRow(qPrintable("appended to" + how)) << "printf more >> \"$1\"" << kept;
        // Still 11 bytes and the same inode. Moving the time by an hour keeps the row from
        // depending on how finely the file system stamps times.
        QTest::newRow(qPrintable("same size, saved later" + how))
            << "printf 'OLD CONTENT' > \"$1\"; touch -d '+1 hour' \"$1\"" << kept;
        // The same bytes again, but under a new inode: equal content does not make it the file
        // that was read.
        QTest::newRow(qPrintable("replaced by a rename" + how))
            << "printf 'old content' > \"$1.new\"; mv \"$1.new\" \"$1\"" << kept;
        // The path still leads to the same bytes, now through a link to a different file.
        QTest::newRow(qPrintable("replaced by a link" + how))
            << "printf 'old content' > \"$1.other\"; ln -sf \"$1.other\" \"$1\"" << kept;
    }
}

void TestSafeWrite::changedByAnotherProcessIsNotOverwritten()
{
    QFETCH(QString, otherProgram);
    QFETCH(bool, asRunReads);
    QVERIFY(put(file("shared.htm"), "old content"));
    const ReadResult r = readWholeFile(file("shared.htm"), 100, asRunReads ? KeepFolder::Yes : KeepFolder::No);
    QVERIFY(r.ok());
    QCOMPARE(bool(r.folder), asRunReads);
    // After -c and the script, "sh" becomes $0 and the path $1. execute() waits for the shell to
    // end, so the change is complete before the write starts.
    QCOMPARE(QProcess::execute("/bin/sh", {"-c", otherProgram, "sh", file("shared.htm")}), 0);
    const QByteArray theirs = contentOf(file("shared.htm"));

    BatchWrite batch;
    // Empty in the rows that did not ask for the folder, as checked above.
    batch.folder = r.folder;
    const FileResult w = writeFileSafely(file("shared.htm"), PiecedBytes(QByteArray("ours")), r.snapshot, batch);
    QCOMPARE(w.status, Status::Changed);
    QCOMPARE(w.errorNumber, ErrorNumber::PathFileAccess);
    // The touch must refuse as well: a new time on a file another program changed would vouch for
    // content this program never read.
    const FileResult t = touchUnchanged(file("shared.htm"), r.snapshot);
    QCOMPARE(t.status, Status::Changed);
    QCOMPARE(contentOf(file("shared.htm")), theirs);
    // shared.htm.other belongs to the row that puts a link in place; it is no leftover of the
    // write.
    QCOMPARE(FaultFixtures::namesBesides(m_dir->path(), {"shared.htm", "shared.htm.other"}), QStringList());
}

// Passing a snapshot says that the file was there. A missing file is then an error, while the same
// call without a snapshot creates it, as newFileIsCreated() shows.
void TestSafeWrite::deletedSinceReadIsNotCreated()
{
    QVERIFY(put(file("gone.htm"), "old"));
    const ReadResult r = readWholeFile(file("gone.htm"), 100);
    QVERIFY(QFile::remove(file("gone.htm")));
    const FileResult w = writeFileSafely(file("gone.htm"), "new", r.snapshot);
    QCOMPARE(w.status, Status::NotFound);
    QCOMPARE(w.errorNumber, ErrorNumber::FileNotFound);
    QVERIFY(!QFile::exists(file("gone.htm")));
    QCOMPARE(touchUnchanged(file("gone.htm"), r.snapshot).errorNumber, ErrorNumber::FileNotFound);
}

// A run keeps the folder it read a page in for the page's write-back. Should the folder
// be moved away and another made in its place meanwhile, a page read after that is the
// one the path names now, and its write goes there, not into the folder moved away.
void TestSafeWrite::folderReplacedMidRunIsNotFollowed()
{
    QVERIFY(QDir(m_dir->path()).mkdir("site"));
    QVERIFY(put(file("site/p1.htm"), "one") && put(file("site/p2.htm"), "old two"));
    const ReadResult first = readWholeFile(file("site/p1.htm"), 100, KeepFolder::Yes);
    QVERIFY(first.ok() && first.folder); // still held, as by a page waiting for its write-back
    // The rename moves the directory that first.folder refers to, so the path "site" and the kept
    // folder now mean two different directories.
    QVERIFY(QDir(m_dir->path()).rename("site", "site.old") && QDir(m_dir->path()).mkdir("site"));
    QVERIFY(put(file("site/p2.htm"), "new two"));

    const ReadResult second = readWholeFile(file("site/p2.htm"), 100, KeepFolder::Yes);
    QVERIFY(second.ok());
    // Both versions of p2.htm are 7 bytes long, so only the content shows which folder was read.
    QCOMPARE(second.bytes, QByteArray("new two"));
    BatchWrite batch;
    batch.folder = second.folder;
    QVERIFY(writeFileSafely(file("site/p2.htm"), PiecedBytes(QByteArray("ours")), second.snapshot, batch).ok());
    QCOMPARE(contentOf(file("site/p2.htm")), QByteArray("ours"));
    // The page in the folder moved away has to keep its text; a write through the first folder
    // would have landed here.
    QCOMPARE(contentOf(file("site.old/p2.htm")), QByteArray("old two"));
}

void TestSafeWrite::newFileIsCreated()
{
    // The umask belongs to the whole process. It is put back before the first check, because a
    // failing QVERIFY returns from the function at once.
    const mode_t mask = ::umask(027);
    const FileResult w = writeFileSafely(file("webpg.html"), "<p>x</p>");
    ::umask(mask);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("webpg.html")), QByteArray("<p>x</p>"));
    // 0666 without the bits of 027 is 0640: a new file follows the user's umask.
    QCOMPARE(int(statOf(file("webpg.html")).st_mode & 0777), 0640);
    QCOMPARE(FaultFixtures::namesBesides(m_dir->path(), {"webpg.html"}), QStringList());
}

void TestSafeWrite::scratchModeIsAtomicToo()
{
    QVERIFY(put(file("webpg.html"), "old"));
    // 0640 differs from the 0644 that the common umask 022 would give a new file, so the check
    // below can tell a kept mode from a default one.
    QCOMPARE(::chmod(native(file("webpg.html")).constData(), 0640), 0);
    const ino_t before = statOf(file("webpg.html")).st_ino;
    // The default snapshot carries nothing from a read, so the old page is replaced without having
    // been read first.
    const FileResult w = writeFileSafely(file("webpg.html"), "new page", FileSnapshot(), WriteMode::Scratch);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("webpg.html")), QByteArray("new page"));
    QVERIFY(statOf(file("webpg.html")).st_ino != before); // a new file renamed in, not truncated
    QCOMPARE(int(statOf(file("webpg.html")).st_mode & 0777), 0640);
    QCOMPARE(FaultFixtures::namesBesides(m_dir->path(), {"webpg.html"}), QStringList());
}

void TestSafeWrite::touchKeepsContentAndMovesTime()
{
    QVERIFY(put(file("same.htm"), "same"));
    const QByteArray path = native(file("same.htm"));
    // Access and modification time, both set far in the past.
    const timespec longAgo[2] = {{1000000000, 0}, {1000000000, 0}};
    QCOMPARE(::utimensat(AT_FDCWD, path.constData(), longAgo, 0), 0);
    // Read after the time was set back. An earlier snapshot would hold another time, and the touch
    // would take the file for changed.
    const ReadResult r = readWholeFile(file("same.htm"), 100);
    const FileResult t = touchUnchanged(file("same.htm"), r.snapshot);
    QVERIFY2(t.ok(), qPrintable(t.detail));
    QCOMPARE(contentOf(file("same.htm")), QByteArray("same"));
    // More than a day past the old time, so a tiny step forward would not pass.
    QVERIFY(statOf(file("same.htm")).st_mtim.tv_sec > 1000000000 + 86400);
    // The file itself was touched, not replaced by a copy with the same content.
    QCOMPARE(statOf(file("same.htm")).st_ino, ino_t(r.snapshot.inode));
}

void TestSafeWrite::appendRecord()
{
    // With no umask in force, the 0600 checked below can only come from appendRecord itself.
    const mode_t mask = ::umask(0);
    const FileResult first = ::appendRecord(file("logfile.txt"), "one\r\n");
    ::umask(mask);
    QVERIFY2(first.ok(), qPrintable(first.detail));
    // The log names every page and holds the texts found: this user's alone.
    QCOMPARE(int(statOf(file("logfile.txt")).st_mode & 0777), 0600);
    // The log exists now, so this call has to add to its end; the comparison also shows that CR LF
    // is written as given.
    QVERIFY(::appendRecord(file("logfile.txt"), "two\r\n").ok());
    QCOMPARE(contentOf(file("logfile.txt")), QByteArray("one\r\ntwo\r\n"));
}

void TestSafeWrite::temporaryNames()
{
    QVERIFY(put(file("page.htm"), QByteArray(1000, 'p')));
    // Without a snapshot an existing file is replaced whatever it holds.
    QVERIFY(writeFileSafely(file("page.htm"), "x").ok());
    QVERIFY(!isSafeWriteTemporary("page.htm"));
    QVERIFY(!isSafeWriteTemporary(".valdrix"));
    // Only the last part of the path counts: a page inside a folder with such a name is still a
    // page. The bare beginning of the name, in the line above, is not enough either.
    QVERIFY(!isSafeWriteTemporary("/site/.valdrix-tmp-x/page.htm"));
    QVERIFY(isSafeWriteTemporary(".valdrix-tmp-3kx9a0q1zz"));
    // The form with "old" in it has to be recognised too, here with a folder in front.
    QVERIFY(isSafeWriteTemporary("/site/pages/.valdrix-tmp-old-3kx9a0q1zz"));
}

// Runs the tests under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestSafeWrite)
#include "tst_safewrite.moc"

// What a rewrite carries besides the content: exactly the old access ACL whatever the
// folder's default ACL; no failure on volumes that hold no modes or owners (FAT); the
// program's own files never reached through a link; a missing folder told apart from a
// missing file.

#include "FaultFixtures.h"
#include "storage/SafeWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using FaultFixtures::contentOf;
using FaultFixtures::put;
using Status = FileResult::Status;

namespace {

mode_t modeOf(const QString &path)
{
    struct stat st {};
    ::lstat(QFile::encodeName(path).constData(), &st);
    return st.st_mode & 07777;
}

// Runs an acl tool; its output, or nothing with the reason in why.
std::optional<QByteArray> aclTool(const QString &tool, const QStringList &arguments, QString &why)
{
    if (QStandardPaths::findExecutable(tool).isEmpty()) {
        why = tool + QStringLiteral(" is not installed (Debian package acl)");
        return std::nullopt;
    }
    QProcess p;
    p.start(tool, arguments);
    if (!p.waitForFinished(20000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        why = tool + QStringLiteral(" failed here (no POSIX ACLs on this file system?): ")
              + QString::fromLocal8Bit(p.readAllStandardError());
        return std::nullopt;
    }
    return p.readAllStandardOutput();
}

// A FAT file system in an image, mounted with the kernel's vfat where it has one (in this
// test's own mount namespace), otherwise through fusefat.
class FatMount : public FaultFixtures::MountPoint
{
public:
    FatMount()
    {
        const QString mkfs = QStandardPaths::findExecutable(QStringLiteral("mkfs.vfat"),
                                                            {"/usr/sbin", "/sbin", "/usr/bin"});
        if (mkfs.isEmpty()) {
            fail(QStringLiteral("mkfs.vfat is not installed (Debian package dosfstools)"));
            return;
        }
        const QString image = m_imageDir.filePath(QStringLiteral("fat.img"));
        QFile img(image);
        if (!img.open(QIODevice::WriteOnly) || !img.resize(8 * 1024 * 1024)) {
            fail(QStringLiteral("cannot create the image file"));
            return;
        }
        img.close();
        if (run(mkfs, {image}) != 0) {
            fail(QStringLiteral("mkfs.vfat failed"));
            return;
        }
        if (::geteuid() == 0 && run(QStringLiteral("mount"), {"-t", "vfat", "-o", "loop", image, m_dir.path()}) == 0) {
            m_mounted = true;
            m_driver = QStringLiteral("the kernel's vfat");
            return;
        }
        const QString fusefat = QStandardPaths::findExecutable(QStringLiteral("fusefat"));
        if (fusefat.isEmpty()) {
            fail(QStringLiteral("this kernel cannot mount vfat here and fusefat is not installed "
                                "(Debian package fusefat)"));
            return;
        }
        if (run(fusefat, {"-o", "rw+", image, m_dir.path()}) != 0) {
            fail(QStringLiteral("neither the kernel's vfat nor fusefat could mount the image (needs root or /dev/fuse)"));
            return;
        }
        m_mounted = true;
        m_driver = QStringLiteral("fusefat");
    }
    QString driver() const { return m_driver; }

private:
    static int run(const QString &program, const QStringList &arguments)
    {
        // Nothing is read back: fusefat's daemon keeps writing after its parent ends.
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.setStandardErrorFile(QProcess::nullDevice());
        p.start(program, arguments);
        if (!p.waitForFinished(30000))
            return -1;
        return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }

    QTemporaryDir m_imageDir;
    QString m_driver;
};

} // namespace

class TestSafeWriteMeta : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void accessAclIsExactlyTheOriginals_data();
    void accessAclIsExactlyTheOriginals();
    void linkAtOwnFileIsRefused_data();
    void linkAtOwnFileIsRefused();
    void ownFileWithSeveralNamesIsReplaced();
    void missingFolderIsNotAMissingFile_data();
    void missingFolderIsNotAMissingFile();
    void volumeWithoutModesTakesWrites();

private:
    QString file(const QString &name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

void TestSafeWriteMeta::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSafeWriteMeta::accessAclIsExactlyTheOriginals_data()
{
    QTest::addColumn<QString>("ownAcl");
    QTest::newRow("none") << QString();
    QTest::newRow("its own") << "u:nobody:---";
}

// The temporary file inherits the folder's default ACL; the rewritten file must not:
// a 0640 file would become readable by the user the default ACL names.
void TestSafeWriteMeta::accessAclIsExactlyTheOriginals()
{
    QFETCH(QString, ownAcl);
    const QString page = file("page.htm");
    QVERIFY(put(page, "old"));
    QVERIFY(QFile::setPermissions(page, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
    QString why;
    if (!ownAcl.isEmpty() && !aclTool("setfacl", {"-m", ownAcl, page}, why))
        QSKIP(qPrintable(why));
    if (!aclTool("setfacl", {"-d", "-m", "u:nobody:rwx", m_dir->path()}, why))
        QSKIP(qPrintable(why));
    const auto before = aclTool("getfacl", {"-cp", page}, why);
    QVERIFY2(before, qPrintable(why));
    const mode_t modeBefore = modeOf(page);

    const FileResult w = writeFileSafely(page, "new", readWholeFile(page, 100).snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(page), QByteArray("new"));
    QCOMPARE(aclTool("getfacl", {"-cp", page}, why).value_or(why.toLocal8Bit()), *before);
    QCOMPARE(modeOf(page), modeBefore);
    // And the user the folder names cannot read it, for real.
    const int read = FaultFixtures::runAsNobody([&] {
        QFile f(page);
        return f.open(QIODevice::ReadOnly) ? 1 : 0;
    });
    if (read != FaultFixtures::kCannotDropPrivileges)
        QCOMPARE(read, 0);
}

void TestSafeWriteMeta::linkAtOwnFileIsRefused_data()
{
    QTest::addColumn<bool>("append");
    QTest::addColumn<bool>("dangling");
    QTest::newRow("write, link to a file") << false << false;
    QTest::newRow("write, dangling link") << false << true;
    QTest::newRow("append, link to a file") << true << false;
    QTest::newRow("append, dangling link") << true << true;
}

// A link planted at one of the program's own files must not make it write the link's
// target, nor create it.
void TestSafeWriteMeta::linkAtOwnFileIsRefused()
{
    QFETCH(bool, append);
    QFETCH(bool, dangling);
    QVERIFY(QDir(m_dir->path()).mkdir("app"));
    const QString target = file("victim.txt");
    if (!dangling)
        QVERIFY(put(target, "precious"));
    const QString own = file("app/logfile.txt");
    QVERIFY(QFile::link(target, own));

    const FileResult r = append ? appendRecord(own, "record\r\n") : writeOwnFile(own, "page");
    QCOMPARE(r.status, Status::NotRegular);
    QCOMPARE(r.errorNumber, ErrorNumber::PathFileAccess);
    QCOMPARE(QFileInfo(own).symLinkTarget(), target);
    if (dangling)
        QVERIFY(!QFileInfo::exists(target));
    else
        QCOMPARE(contentOf(target), QByteArray("precious"));
    QCOMPARE(FaultFixtures::namesBesides(file("app"), {"logfile.txt"}), QStringList());
}

// A second name given to one of our files elsewhere does not see what we write.
void TestSafeWriteMeta::ownFileWithSeveralNamesIsReplaced()
{
    QVERIFY(put(file("tmp2.html"), "old"));
    QVERIFY(::link(QFile::encodeName(file("tmp2.html")).constData(),
                   QFile::encodeName(file("elsewhere.txt")).constData()) == 0);
    const FileResult w = writeOwnFile(file("tmp2.html"), "new");
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(file("tmp2.html")), QByteArray("new"));
    QCOMPARE(contentOf(file("elsewhere.txt")), QByteArray("old"));
}

void TestSafeWriteMeta::missingFolderIsNotAMissingFile_data()
{
    QTest::addColumn<QString>("call");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("errorNumber");
    for (const char *call : {"write", "own file", "append", "touch"})
        QTest::addRow("%s, folder gone", call) << call << "gone/x.txt" << 76;
    QTest::newRow("touch, file gone") << "touch" << "x.txt" << 53;
}

// The application folder removed while the program runs: every write says so (76), not
// that a file is missing (53).
void TestSafeWriteMeta::missingFolderIsNotAMissingFile()
{
    QFETCH(QString, call);
    QFETCH(QString, name);
    QFETCH(int, errorNumber);
    const QString path = file(name);
    const FileResult r = call == "write"      ? writeFileSafely(path, "x")
                         : call == "own file" ? writeOwnFile(path, "x")
                         : call == "append"   ? appendRecord(path, "x")
                                              : touchUnchanged(path, FileSnapshot());
    QCOMPARE(r.status, Status::NotFound);
    QCOMPARE(int(r.errorNumber), errorNumber);
}

// FAT keeps no modes or owners: changing them is refused or not offered at all, and the
// writes go ahead with what the volume gives every file.
void TestSafeWriteMeta::volumeWithoutModesTakesWrites()
{
    FatMount fat;
    if (!fat.ok())
        QSKIP(qPrintable(fat.why()));
    qInfo("FAT mounted with %s", qPrintable(fat.driver()));
    const QString page = fat.file("page.htm");
    QVERIFY(put(page, "old content"));

    const ReadResult r = readWholeFile(page, 100);
    QVERIFY(r.ok());
    const FileResult w = writeFileSafely(page, "new", r.snapshot);
    QVERIFY2(w.ok(), qPrintable(w.detail));
    QCOMPARE(contentOf(page), QByteArray("new"));

    const FileResult created = writeFileSafely(fat.file("new.htm"), "fresh");
    QVERIFY2(created.ok(), qPrintable(created.detail));
    QCOMPARE(contentOf(fat.file("new.htm")), QByteArray("fresh"));

    const FileResult own = writeOwnFile(fat.file("tmp.html"), "page");
    QVERIFY2(own.ok(), qPrintable(own.detail));
    QVERIFY(appendRecord(fat.file("logfile.txt"), "one\r\n").ok()); // (fusefat cannot grow a file further)
    QCOMPARE(contentOf(fat.file("logfile.txt")), QByteArray("one\r\n"));

    const FileResult touched = touchUnchanged(page, readWholeFile(page, 100).snapshot);
    QVERIFY2(touched.ok(), qPrintable(touched.detail));
    QCOMPARE(FaultFixtures::namesBesides(fat.path(), {"page.htm", "new.htm", "tmp.html", "logfile.txt"}),
             QStringList());
}

int main(int argc, char *argv[])
{
    FaultFixtures::usePrivateMountNamespace();
    QCoreApplication app(argc, argv);
    TestSafeWriteMeta test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_safewritemeta.moc"

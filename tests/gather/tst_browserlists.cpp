/*
 * Drives the folder, file, drive and replace lists of a real form over a small folder tree built
 * on disk, and checks what rows they show and which paths they answer with. The tests mostly set a
 * path on Dir1 and then read File1, Drive1 or List1, since opening a folder there carries over to
 * the other lists. Others work by clicks, typed keys, or files changed behind the lists' back. The
 * tree and the program state are made anew before each test, so a test may delete, lock or rename
 * what it likes.
 */
#include "BrowserFixture.h"

#include "gather/FolderReading.h"
#include "storage/FileNames.h"
#include "storage/SafeWrite.h"
#include "platform/Questions.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QLocalServer>
#include <QPushButton>
#include <QSignalSpy>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace BrowserFixture;

// Qt Test calls init() before and cleanup() after every test slot, and for maskMatching once for
// each data row, so no row sees what another left behind.
class TestBrowserLists : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fileListShowsRegularFilesAndLinksToThem();
    void folderListShowsAncestorsThenVisibleSubfolders();
    void clickHighlightsDoubleClickOpens();
    void maskMatching_data();
    void maskMatching();
    void maskAppliedPerKeystroke();
    void unreadableOrVanishedFolderShowsWhatItCan();
    void driveChoiceReturnsToLastFolderOnVolume();
    void startsInTheCurrentFolder();
    void reusedListingFollowsChanges();
    void listingReadAheadFollowsChanges();
    void heldRowsFollowWhenShown();
    void namesThatAreNotUtf8AreListedAndAdded();

private:
    // Members are destroyed in reverse order, which matches cleanup(): socket, then tree, then
    // program.
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_tree;
    std::unique_ptr<QLocalServer> m_socket;
    QString path(const QString &name) const { return m_tree->filePath(name); }
};

// Builds names that differ in case, extension and kind. A QVERIFY or QCOMPARE that fails here
// makes Qt Test skip the test itself, so no test runs on half a tree.
void TestBrowserLists::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_tree = std::make_unique<QTemporaryDir>();
    for (const char *name : {"b.htm", "A.htm", "c.HTM", "d.html", "e.txt", "f1.txt", ".hidden.htm",
                             "<b>x&amp;.htm", "Zeta/z.htm", "alpha/in.htm", ".git/g.htm"}) {
        // Makes the parent first, since writing a file does not create folders: "Zeta/z.htm" needs
        // Zeta. For a plain name such as "b.htm" the parent is the tree itself, and mkpath
        // succeeds on a folder that exists.
        QDir(m_tree->path()).mkpath(QFileInfo(path(QString::fromLatin1(name))).path());
        QVERIFY(makeFile(path(QString::fromLatin1(name))));
    }
    QVERIFY(QFile::link(path("b.htm"), path("link.htm")));
    // Nothing creates nowhere.htm, so this link has a name that fits the mask but no target.
    QVERIFY(QFile::link(path("nowhere.htm"), path("dangling.htm")));
    QVERIFY(QFile::link(path("alpha"), path("folderlink")));
    // A folder behind a name that fits "*.htm": the name alone must not put it among the files.
    QVERIFY(QFile::link(path("alpha"), path("folderlink.htm")));
    QCOMPARE(::mkfifo(QFile::encodeName(path("pipe.htm")).constData(), 0644), 0);
    // A link is judged by what it leads to, here a FIFO, so it must stay out just as pipe.htm
    // does.
    QVERIFY(QFile::link(path("pipe.htm"), path("pipelink.htm")));
    m_socket = std::make_unique<QLocalServer>();
    m_socket->setSocketOptions(QLocalServer::WorldAccessOption);
    QVERIFY(m_socket->listen(path("sock.htm")));
}

void TestBrowserLists::cleanup()
{
    // The socket lives inside the tree, so the server closes before the temporary folder is
    // removed.
    m_socket.reset();
    m_tree.reset();
    m_program.reset();
}

void TestBrowserLists::fileListShowsRegularFilesAndLinksToThem()
{
    auto form = TestSupport::makeForm1();
    // Only the folder list is told the path; the checks below show that the file list follows it.
    form->Dir1->setPath(m_tree->path());
    QCOMPARE(form->File1->folder(), m_tree->path());
    QCOMPARE(form->File1->pattern(), QStringLiteral("*.htm"));
    // Hidden files, FIFOs, sockets, folders and dangling links are not listed; the
    // name with markup is shown as its own characters.
    const QStringList expected = {"<b>x&amp;.htm", "A.htm", "b.htm", "c.HTM", "link.htm"};
    // The order ignores case: "A.htm" comes before "b.htm", and "c.HTM" before "link.htm". d.html
    // is left out because the mask has to fit the whole name.
    QCOMPARE(itemTexts(form->File1), expected);
    QCOMPARE(form->File1->count(), 5);
    QCOMPARE(form->File1->fileName(1), QStringLiteral("A.htm"));
    // Five rows are numbered 0 to 4, so 5 is the first row past the end and gives an empty string.
    QCOMPARE(form->File1->fileName(5), QString());
    QCOMPARE(form->File1->selectionMode(), QAbstractItemView::ExtendedSelection);

    // On the replace list the markup stays characters as well.
    QuestionScript script;
    selectFiles(form->File1, {"<b>x&amp;.htm"});
    form->Command3->click();
    QCOMPARE(itemTexts(form->List1), QStringList{path("<b>x&amp;.htm")});
}

void TestBrowserLists::folderListShowsAncestorsThenVisibleSubfolders()
{
    auto form = TestSupport::makeForm1();
    // The detour through alpha must be resolved: path() gives the plain tree path, without
    // "/alpha/..".
    form->Dir1->setPath(m_tree->path() + "/alpha/..");
    FolderList *dir = form->Dir1;
    QCOMPARE(dir->path(), m_tree->path());
    const int depth = int(m_tree->path().split('/', Qt::SkipEmptyParts).size());
    // One row for "/", one for each part of the path, then the subfolders. For a tree at /tmp/x,
    // depth is 2: "/", "tmp" and "x" make 3 rows, and 4 subfolders make 7. The open folder is then
    // row 2, which is depth itself.
    QCOMPARE(dir->count(), depth + 1 + 4);
    QCOMPARE(dir->item(0)->text(), QStringLiteral("/"));
    QCOMPARE(dir->item(depth)->text(), QFileInfo(m_tree->path()).fileName());
    QCOMPARE(dir->currentRow(), depth); // the open folder is highlighted
    // alpha, the two links to it, and Zeta. The hidden .git is not counted.
    QCOMPARE(dir->subfolderCount(), 4);
    QCOMPARE(dir->subfolderPath(0), path("alpha"));
    QCOMPARE(dir->subfolderPath(1), path("folderlink"));
    QCOMPARE(dir->subfolderPath(2), path("folderlink.htm"));
    QCOMPARE(dir->subfolderPath(3), path("Zeta"));
    QCOMPARE(dir->subfolderPath(4), QString());
    QVERIFY(!dir->subfolderIsLink(0));
    QVERIFY(dir->subfolderIsLink(1));
    QVERIFY(dir->isReadable());

    dir->setPath("/");
    QCOMPARE(dir->item(0)->text(), QStringLiteral("/"));
    QCOMPARE(dir->subfolderPath(0).count('/'), 1); // "/x", a single separator
}

void TestBrowserLists::clickHighlightsDoubleClickOpens()
{
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(m_tree->path());
    QListWidgetItem *zeta = findItem(form->Dir1, "Zeta");
    QVERIFY(zeta);
    // A single click only moves the highlight. The rows are not refilled, so the zeta pointer
    // still holds for the double-click below.
    clickItem(form->Dir1, zeta);
    QCOMPARE(form->Dir1->currentItem(), zeta);
    QCOMPARE(form->Dir1->path(), m_tree->path());
    QCOMPARE(form->File1->count(), 5);

    doubleClickItem(form->Dir1, zeta);
    QCOMPARE(form->Dir1->path(), path("Zeta"));
    QCOMPARE(form->File1->folder(), path("Zeta"));
    QCOMPARE(itemTexts(form->File1), QStringList{"z.htm"});
    // Without subfolders the open folder is the last row, so count() - 2 below is the row of its
    // parent, the tree.
    QCOMPARE(form->Dir1->subfolderCount(), 0);

    // Enter opens the highlighted ancestor.
    form->Dir1->setCurrentRow(form->Dir1->count() - 2);
    QTest::keyClick(form->Dir1, Qt::Key_Return);
    QCOMPARE(form->Dir1->path(), m_tree->path());
}

void TestBrowserLists::maskMatching_data()
{
    QTest::addColumn<QString>("mask");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("extension, any case") << "*.HTM" << QStringList{"<b>x&amp;.htm", "A.htm", "b.htm", "c.HTM", "link.htm"};
    // Were a prefix enough, "*.ht" would take A.htm and the others with that extension.
    QTest::newRow("whole name, not a prefix") << "*.ht" << QStringList{};
    QTest::newRow("several masks") << "*.html;*.txt" << QStringList{"d.html", "e.txt", "f1.txt"};
    QTest::newRow("blanks around masks") << " e.txt ; d.* " << QStringList{"d.html", "e.txt"};
    QTest::newRow("question mark is one character") << "?.txt" << QStringList{"e.txt"};
    QTest::newRow("two question marks") << "??.txt" << QStringList{"f1.txt"};
    // Only A.htm begins with "a" in either case and ends with "m"; the folder alpha is no file.
    QTest::newRow("star in the middle") << "a*m" << QStringList{"A.htm"};
    QTest::newRow("brackets are plain characters") << "<b>*" << QStringList{"<b>x&amp;.htm"};
    // Without a mask the kind of entry still decides: the hidden file, the FIFO and its link, the
    // socket, the folder links and the dangling link stay out, which leaves eight.
    QTest::newRow("empty mask shows every file") << "" << QStringList{"<b>x&amp;.htm", "A.htm", "b.htm", "c.HTM", "d.html", "e.txt", "f1.txt", "link.htm"};
    QTest::newRow("folder link never listed as a file") << "folder*" << QStringList{};
}

void TestBrowserLists::maskMatching()
{
    QFETCH(QString, mask);
    QFETCH(QStringList, expected);
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(m_tree->path());
    form->Text4->setText(mask);
    // The pattern is kept as typed, blanks included; they are dropped only in matching.
    QCOMPARE(form->File1->pattern(), mask);
    QCOMPARE(itemTexts(form->File1), expected);
}

void TestBrowserLists::maskAppliedPerKeystroke()
{
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(m_tree->path());
    form->Text4->clear();
    QCOMPARE(form->File1->count(), 8);
    // "?.txt;*.h" typed key by key: the list follows every keystroke.
    const QList<QPair<char, int>> steps = {{'?', 0}, {'.', 0}, {'t', 0}, {'x', 0}, {'t', 1},
                                           {';', 1}, {'*', 8}, {'.', 1}, {'h', 1}};
    QString typed;
    // "?" to "?.tx" fit no name, and "?.txt" fits e.txt. The ";" adds an empty mask, which here
    // adds nothing, though an empty field shows all files. "?.txt;*" takes all 8, and "*." and
    // "*.h" fit no name, so e.txt alone is left again.
    for (const auto &[key, count] : steps) {
        QTest::keyClick(form->Text4, key);
        typed += QLatin1Char(key);
        QCOMPARE(form->File1->pattern(), typed);
        QCOMPARE(form->File1->count(), count);
    }
}

void TestBrowserLists::unreadableOrVanishedFolderShowsWhatItCan()
{
    QuestionScript script;
    auto form = TestSupport::makeForm1();
    const QString gone = path("Zeta");
    form->Dir1->setPath(gone);
    // The folder goes while it is open, and the list learns of it only by the refresh.
    QVERIFY(QDir(gone).removeRecursively());
    form->Dir1->refresh();
    // The list stays on the vanished folder instead of moving to a parent, and keeps its row.
    QCOMPARE(form->Dir1->path(), gone);
    QCOMPARE(form->Dir1->subfolderCount(), 0);
    QVERIFY(!form->Dir1->isReadable());
    QCOMPARE(form->Dir1->item(form->Dir1->count() - 1)->text(), QStringLiteral("Zeta"));
    QCOMPARE(form->File1->count(), 0);

    // Without read permission (not enforced for root).
    const QString locked = path("alpha");
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    form->Dir1->setPath(locked);
    if (::geteuid() != 0) {
        QCOMPARE(form->Dir1->subfolderCount(), 0);
        QCOMPARE(form->File1->count(), 0);
    }
    // Without these rights back, the temporary folder could not be emptied at cleanup.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QCOMPARE(script.asked().size(), 0); // no message at all
}

void TestBrowserLists::driveChoiceReturnsToLastFolderOnVolume()
{
    auto form = TestSupport::makeForm1();
    DriveList *drives = form->Drive1;
    QVERIFY(drives->count() >= 1);
    QCOMPARE(drives->itemData(0).toString(), QStringLiteral("/"));
    for (int i = 0; i < drives->count(); ++i) {
        const QString root = drives->itemData(i).toString();
        QVERIFY2(!root.startsWith("/proc") && !root.startsWith("/sys") && !root.startsWith("/dev"), qPrintable(root));
        QVERIFY2(QFileInfo(root).isDir(), qPrintable(root));
    }

    const QString folder = path("alpha");
    form->Dir1->setPath(folder);
    const QString volume = drives->volumeOf(folder);
    QCOMPARE(drives->drive(), volume);
    form->Dir1->setPath("/");
    // Emitting the signal stands for the user's choice in the box.
    emit drives->activated(drives->findData(volume));
    // If the tree is on the root volume, "/" was itself the folder last opened there, so the
    // choice stays at "/".
    QCOMPARE(form->Dir1->path(), volume == "/" ? QStringLiteral("/") : folder);

    // Two volumes, one mounted inside the other: each keeps the folder last opened
    // on it; a vanished one falls back to the volume's root.
    const QString inner = m_tree->path();
    // Given out of order on purpose: "/" still has to come first.
    drives->setVolumes({{inner, "inner"}, {"/", "/"}, {inner + "-not", "prefix only"}});
    QCOMPARE(drives->itemData(0).toString(), QStringLiteral("/"));
    QCOMPARE(drives->count(), 3);
    // Volumes match by whole path parts, the deepest one winning. "-not/x" belongs to the volume
    // ending in "-not", although its text also begins with inner; inner + "x" lies in neither and
    // falls to "/".
    QCOMPARE(drives->volumeOf(inner + "-not/x"), inner + "-not");
    QCOMPARE(drives->volumeOf(inner + "x"), QStringLiteral("/"));
    form->Dir1->setPath(folder);
    QCOMPARE(drives->drive(), inner);
    form->Dir1->setPath("/");
    QCOMPARE(drives->drive(), QStringLiteral("/"));
    emit drives->activated(drives->findData(inner));
    QCOMPARE(form->Dir1->path(), folder);
    emit drives->activated(drives->findData("/"));
    QCOMPARE(form->Dir1->path(), QStringLiteral("/"));
    QVERIFY(QDir(folder).removeRecursively());
    // The folder remembered for inner is alpha, just removed, so the choice lands on inner itself.
    emit drives->activated(drives->findData(inner));
    QCOMPARE(form->Dir1->path(), inner);
}

void TestBrowserLists::startsInTheCurrentFolder()
{
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(path("Zeta")));
    auto form = TestSupport::makeForm1();
    // Put back before any check can end the test, so the process is not left in a folder that
    // cleanup() deletes.
    QDir::setCurrent(before);
    QCOMPARE(form->Dir1->path(), path("Zeta"));
    QCOMPARE(form->Text4->text(), QStringLiteral("*.htm"));
    QCOMPARE(itemTexts(form->File1), QStringList{"z.htm"});
}

void TestBrowserLists::reusedListingFollowsChanges()
{
    // Listings of folders unchanged for two seconds are reused; any change to the
    // folder must still show at the next look.
    auto form = TestSupport::makeForm1();
    const QString zeta = path("Zeta");
    // Lets the tree grow older than the two seconds, so that its listings may be kept at all.
    QTest::qWait(2200);
    form->Dir1->setPath(zeta);
    form->Dir1->setPath(m_tree->path());
    form->Dir1->setPath(zeta); // from the kept listing
    QCOMPARE(itemTexts(form->File1), QStringList{"z.htm"});
    // A new file and a new folder each change Zeta after its listing was kept, so the refresh has
    // to read it again.
    QVERIFY(makeFile(path("Zeta/new.htm")));
    QVERIFY(QDir(zeta).mkdir("inner"));
    form->Dir1->refresh();
    QCOMPARE(itemTexts(form->File1), (QStringList{"new.htm", "z.htm"}));
    QCOMPARE(form->Dir1->subfolderCount(), 1);
    QVERIFY(QFile::rename(path("Zeta/z.htm"), path("Zeta/renamed.htm")));
    // This time only the file list is refreshed; it must notice the rename without the folder
    // list's help.
    form->File1->refresh();
    QCOMPARE(itemTexts(form->File1), (QStringList{"new.htm", "renamed.htm"}));
}

// A listing read ahead of the browser, by the scans' walks on other threads, is shown
// only while its folder is unchanged since.
void TestBrowserLists::listingReadAheadFollowsChanges()
{
    auto form = TestSupport::makeForm1();
    const QString zeta = path("Zeta");
    const QString alpha = path("alpha");
    QTest::qWait(2200); // listings of folders this new are never kept
    const NameMask all;
    QCOMPARE(readFolderAhead(alpha, all).files.names, QStringList{"in.htm"});
    QCOMPARE(readFolderAhead(zeta, all).files.names, QStringList{"z.htm"});
    // Zeta changes after it was read ahead and alpha does not, so one listing is out of date and
    // the other still holds.
    QVERIFY(makeFile(path("Zeta/new.htm")));
    QVERIFY(QDir(zeta).mkdir("inner"));
    form->Dir1->setPath(alpha);
    QCOMPARE(itemTexts(form->File1), QStringList{"in.htm"});
    form->Dir1->setPath(zeta);
    QCOMPARE(itemTexts(form->File1), (QStringList{"new.htm", "z.htm"}));
    QCOMPARE(form->Dir1->subfolderCount(), 1);
    endReadingAhead();
}

// Old sites hold Latin-1 names: listed, added and read as the bytes they are.
void TestBrowserLists::namesThatAreNotUtf8AreListedAndAdded()
{
    const QByteArray top = FileNames::nativeName(path("latin1"));
    QCOMPARE(::mkdir(top.constData(), 0700), 0);
    QCOMPARE(::mkdir(top + "/d\xE9j\xE0", 0700), 0);
    for (const QByteArray &name : {QByteArray("/caf\xE9.htm"), QByteArray("/d\xE9j\xE0/in.htm")}) {
        const int fd = ::open(top + name, O_WRONLY | O_CREAT | O_EXCL, 0600);
        // All four bytes must be written, as the entries are later read back and compared with
        // "page".
        QVERIFY(fd >= 0 && ::write(fd, "page", 4) == 4 && ::close(fd) == 0);
    }
    auto form = TestSupport::makeForm1();
    form->Dir1->setPath(path("latin1"));
    form->File1->setFolder(path("latin1"));
    const QString page = FileNames::nameFromNative("caf\xE9.htm");
    const QString folder = FileNames::nameFromNative("d\xE9j\xE0");
    QCOMPARE(form->File1->fileNames(), QStringList{page});
    QVERIFY(itemTexts(form->Dir1).contains(folder));
    QuestionScript script;
    form->Command6->click(); // Add ALL
    const QStringList entries = itemTexts(form->List1);
    // The subfolder's file comes before the page beside it, though "caf" sorts before "d": folders
    // are gone through first.
    QCOMPARE(entries, (QStringList{path("latin1") + "/" + folder + "/in.htm", path("latin1") + "/" + page}));
    for (const QString &entry : entries)
        QCOMPARE(readWholeFile(entry, 100).bytes, QByteArray("page"));
    // Qt's own removal cannot name them.
    QCOMPARE(::unlink(top + "/caf\xE9.htm") + ::unlink(top + "/d\xE9j\xE0/in.htm") + ::rmdir(top + "/d\xE9j\xE0"), 0);
}

// Held rows: the lists answer for the new folder at once, and show it when asked to.
void TestBrowserLists::heldRowsFollowWhenShown()
{
    auto form = TestSupport::makeForm1();
    FolderList *dir = form->Dir1;
    dir->setPath(m_tree->path());
    const QStringList treeRows = itemTexts(dir);
    const int treeRow = dir->currentRow();
    dir->holdRows(true);
    form->File1->holdRows(true);
    QSignalSpy moved(dir, &FolderList::pathChanged);
    dir->setPath(path("Zeta"));
    // The signal is sent at once, held rows or not; that is how File1 already knows z.htm below.
    QCOMPARE(moved.count(), 1);
    QCOMPARE(dir->subfolderCount(), 0);
    QCOMPARE(form->File1->fileNames(), QStringList{"z.htm"});
    QCOMPARE(itemTexts(dir), treeRows); // nothing refilled yet
    QCOMPARE(itemTexts(form->File1).size(), 5);

    dir->setPath(m_tree->path());
    // Answered from the new folder's listing, while the rows have not been filled again.
    QCOMPARE(dir->subfolderPath(3), path("Zeta"));
    dir->setPath(path("alpha"));
    dir->showRows();
    form->File1->showRows();
    QCOMPARE(itemTexts(dir).last(), QStringLiteral("alpha"));
    // alpha is one level below the tree, so its row is one further down: for /tmp/x, row 3 after
    // row 2. Only the folder open at showRows() counts, not those passed through during the hold.
    QCOMPARE(dir->currentRow(), treeRow + 1);
    QCOMPARE(itemTexts(form->File1), QStringList{"in.htm"});

    dir->setPath(m_tree->path());
    dir->holdRows(false); // the end of the hold shows what is held back
    form->File1->holdRows(false);
    QCOMPARE(itemTexts(dir), treeRows);
    QCOMPARE(dir->currentRow(), treeRow);
    QCOMPARE(itemTexts(form->File1).size(), 5);
    dir->setPath(path("Zeta")); // and rows follow at once again
    QCOMPARE(itemTexts(form->File1), QStringList{"z.htm"});
}

// The lists are widgets that get real mouse and key events, so the tests need the application
// object this macro makes.
QTEST_MAIN(TestBrowserLists)
#include "tst_browserlists.moc"

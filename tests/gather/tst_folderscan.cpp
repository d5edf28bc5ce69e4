#include "ScanFixtures.h"

#include "app/SearchOptions.h"
#include "gather/BrowserLists.h"
#include "app/Controllers.h"
#include "gather/FolderScan.h"
#include "gather/FolderWalk.h"
#include "gather/Form4.h"
#include "gather/fileadd.h"
#include "platform/DesktopShell.h"
#include "platform/Questions.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QTextEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QTimer>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace ScanFixtures;
using Questions::Answer;

namespace {
// Calls back at every paint event of the watched widget.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(std::function<void()> painted) : m_painted(std::move(painted)) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};
} // namespace

class TestFolderScan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void walkOrderAndEndState();
    void maskAppliesToFilesOnly();
    void questionWhenListIsNotEmpty_data();
    void questionWhenListIsNotEmpty();
    void stopInTheMiddle();
    void maskChangeDuringWalkKeepsTheFolderFiles();
    void scanWindowShowsItsTextsWhole();
    void closingTheScanWindowDoesNotStop();
    void exitDuringScanAbandonsIt();
    void fullListEndsTheWalk();
    void linkedFolderLoopIsNotFollowed();
    void vanishedFolderIsSkipped();
    void unreadableFolderIsSkipped();
    void specialFilesAreNeverOpened();
    void filteredScan_data();
    void filteredScan();
    void cancelScansNothing_data();
    void cancelScansNothing();
    void dialogKeepsTextAndTick();
    void realDialogEndToEnd();
    void helpOpensTopicSeven();
    void previewsStayQuietDuringScan();
    void picturesShowTheWalksFolder();
    void filteredScanSkipsBinaryFiles();
    void addAllSkipsBinaryFilesInTheWalksOrder();
    void addAllOverFoldersReadAhead();

private:
    void startIn(const QString &folder);
    void slowEveryFolder();
    QString root() const { return m_dir->path(); }
    std::unique_ptr<TestSupport::FreshProgram> m_program;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Form1> m_form;
};

void TestFolderScan::init()
{
    m_program = std::make_unique<TestSupport::FreshProgram>();
    m_dir = std::make_unique<QTemporaryDir>();
    m_form = TestSupport::makeForm1();
}

void TestFolderScan::cleanup()
{
    m_form.reset();
    if (m_dir)
        QProcess::execute(QStringLiteral("chmod"), {QStringLiteral("-R"), QStringLiteral("u+rwx"), root()});
    m_dir.reset();
    m_program.reset();
}

void TestFolderScan::startIn(const QString &folder)
{
    m_form->Dir1->setPath(folder);
    m_form->File1->setFolder(folder);
}

// Every folder the walk opens takes it longer than the interval between its passes of
// events: the folder list tells of the new folder while the walk looks at it, outside
// the passes, so a pass comes at the folder's next point.
void TestFolderScan::slowEveryFolder()
{
    connect(m_form->Dir1, &FolderList::pathChanged, this, [] { QThread::msleep(2); });
}

void TestFolderScan::walkOrderAndEndState()
{
    makeTree(root(), {{"A/a1.htm", "a"}, {"A/X/x1.htm", "x"}, {"A/Y/y1.htm", "y"},
                      {"A/Y/Deep/d1.htm", "d"}, {"A/a2.htm", "a"}});
    const QString a = root() + "/A";
    startIn(a);
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1),
             QStringList({a + "/Y/Deep/d1.htm", a + "/Y/y1.htm", a + "/X/x1.htm", a + "/a1.htm",
                          a + "/a2.htm"}));
    QVERIFY(script.asked().isEmpty()); // an empty list: no question
    QCOMPARE(m_form->Dir1->path(), a);
    QCOMPARE(m_form->File1->folder(), a);
    QCOMPARE(m_form->Label4[1]->text(), QStringLiteral("# Files in replace list: 5"));
    QVERIFY(!folderScans(*m_form).scanWindow().isVisible());
    QVERIFY(!m_form->Timer2->isActive());
    QCOMPARE(programState().scans.scanBusy, qint16(0));
    QCOMPARE(qint64(programState().scans.stopScan), 0);
    QVERIFY(bool(programState().scans.scanActive));
    QVERIFY(m_form->Command6->isEnabled() && m_form->List1->isEnabled());
    QVERIFY(m_form->List1->updatesEnabled() && m_form->Dir1->updatesEnabled());

    // The menu item runs the same walk; the answer Yes appends the same files again.
    script.answer(Answer::Yes);
    m_form->mnuNoSearch->trigger();
    QCOMPARE(m_form->List1->count(), 10);
}

void TestFolderScan::maskAppliesToFilesOnly()
{
    makeTree(root(), {{"top.htm", "t"}, {"top.txt", "t"}, {"pics.txt/in.htm", "i"}, {"Other/b.HTM", "b"}});
    startIn(root());
    m_form->Text4->setText("*.htm");
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1),
             QStringList({root() + "/pics.txt/in.htm", root() + "/Other/b.HTM", root() + "/top.htm"}));
}

void TestFolderScan::questionWhenListIsNotEmpty_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<QStringList>("before");
    QTest::newRow("yes keeps the entries") << Answer::Yes << QStringList({"/old/entry.htm"});
    QTest::newRow("no empties the list") << Answer::No << QStringList();
}

void TestFolderScan::questionWhenListIsNotEmpty()
{
    QFETCH(Answer, answer);
    QFETCH(QStringList, before);
    makeTree(root(), {{"new.htm", "n"}});
    startIn(root());
    m_form->List1->addItem("/old/entry.htm");
    QuestionScript script;
    script.answer(answer);
    m_form->Command6->click();
    QCOMPARE(script.askedTexts(), QStringList({"Would you like to Add to your current list?"}));
    QCOMPARE(script.asked().first().buttons, Questions::Buttons::YesNo);
    QCOMPARE(script.asked().first().icon, Questions::Icon::None);
    QCOMPARE(script.asked().first().title, QStringLiteral("Valdrix"));
    QCOMPARE(entries(m_form->List1), before << root() + "/new.htm");
}

void TestFolderScan::stopInTheMiddle()
{
    // Five folders of two files; the walk takes f5 first. The user presses Stop at the
    // first pass of events in f4: the walk ends at the point that let the click through,
    // before it takes another file, so none of f4's files is on the list.
    for (int f = 1; f <= 5; ++f)
        makeTree(root(), {{QString("f%1/1.htm").arg(f), "x"}, {QString("f%1/2.htm").arg(f), "x"}});
    startIn(root());
    slowEveryFolder();
    Form4 &window = folderScans(*m_form).scanWindow();
    bool visibleDuringWalk = false, blinking = false, commandsOff = false;
    QStringList foldersAtPasses;
    m_form->cmdUndo->setEnabled(true); // as after a first run
    QTimer eachYield; // a zero timer runs once at every pass of events
    connect(&eachYield, &QTimer::timeout, this, [&] {
        visibleDuringWalk = window.isVisible();
        blinking = m_form->Timer2->isActive();
        commandsOff = !m_form->Command1->isEnabled() && !m_form->cmdUndo->isEnabled()
            && !m_form->Command6->isEnabled() && !m_form->Command8->isEnabled()
            && !m_form->Dir1->isEnabled() && !m_form->Drive1->isEnabled() && !m_form->Text4->isEnabled();
        const QString folder = QFileInfo(m_form->Dir1->path()).fileName();
        if (foldersAtPasses.isEmpty() || foldersAtPasses.last() != folder)
            foldersAtPasses << folder;
        if (folder == "f4" && !programState().scans.stopScan)
            window.Command1->click();
    });
    eachYield.start(0);
    QuestionScript script;
    m_form->Command6->click();
    eachYield.stop();
    QVERIFY(visibleDuringWalk && blinking && commandsOff);
    QVERIFY(m_form->Command1->isEnabled() && m_form->cmdUndo->isEnabled());
    QVERIFY(m_form->Dir1->isEnabled() && m_form->Drive1->isEnabled() && m_form->Text4->isEnabled());
    // Each folder took longer than the interval between passes, so each saw one.
    QCOMPARE(foldersAtPasses, QStringList({QFileInfo(root()).fileName(), "f5", "f4"}));
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/f5/1.htm", root() + "/f5/2.htm"}));
    QCOMPARE(m_form->Label4[1]->text(), QStringLiteral("# Files in replace list: 2"));
    QCOMPARE(m_form->Dir1->path(), root() + "/f4"); // where the stop was noticed
    QCOMPARE(m_form->File1->folder(), root() + "/f4");
    // The rows the walk held back show that folder now.
    QCOMPARE(entries(m_form->File1), QStringList({"1.htm", "2.htm"}));
    QVERIFY(m_form->Dir1->currentItem());
    QCOMPARE(m_form->Dir1->currentItem()->text(), QStringLiteral("f4"));
    QCOMPARE(m_form->Dir1->count(), m_form->Dir1->currentRow() + 1); // f4 has no subfolders
    QVERIFY(!window.isVisible());
    QVERIFY(!m_form->Timer2->isActive());
    QCOMPARE(qint64(programState().scans.stopScan), 0);
    QVERIFY(bool(programState().scans.scanActive));
    QVERIFY(m_form->Command6->isEnabled() && m_form->List1->isEnabled());
}

// The file list re-read under the walk (a new mask) changes neither which files of the
// folder are taken nor their names: the walk goes by the names the folder gave it.
void TestFolderScan::maskChangeDuringWalkKeepsTheFolderFiles()
{
    // The walk reads the root's names on its way back from sub: the root's second pass
    // comes at a file of it.
    makeTree(root(), {{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}, {"sub/s.htm", "s"}});
    startIn(root());
    slowEveryFolder();
    int yields = 0;
    QTimer eachYield;
    connect(&eachYield, &QTimer::timeout, this, [&] {
        if (m_form->Dir1->path() == root() && ++yields == 2)
            m_form->Text4->setText("b*"); // what an edit of the mask does to the file list
    });
    eachYield.start(0);
    QuestionScript script;
    m_form->Command6->click();
    eachYield.stop();
    QVERIFY(yields >= 2);
    QCOMPARE(entries(m_form->List1),
             QStringList({root() + "/sub/s.htm", root() + "/a.htm", root() + "/b.htm", root() + "/c.htm"}));
}

void TestFolderScan::scanWindowShowsItsTextsWhole()
{
    Form4 &window = folderScans(*m_form).scanWindow();
    QCOMPARE(window.windowTitle(), QStringLiteral("Scan"));
    QVERIFY(!window.isModal());
    QCOMPARE(window.Label1->text(), QStringLiteral("Scanning for files........"));
    QCOMPARE(window.Command1->text(), QStringLiteral("&Stop"));
    QCOMPARE(window.Image1[0]->objectName(), QStringLiteral("Image1(0)"));
    QCOMPARE(window.Image1[0]->geometry(), window.Image1[1]->geometry());
    // Every dot of the label is seen, and the label stays clear of the pictures.
    const QLabel &label = *window.Label1;
    QVERIFY(label.fontMetrics().horizontalAdvance(label.text()) <= label.width());
    QVERIFY(label.geometry().right() < window.Image1[1]->x());
}

void TestFolderScan::closingTheScanWindowDoesNotStop()
{
    for (int f = 1; f <= 3; ++f)
        makeTree(root(), {{QString("f%1/1.htm").arg(f), "x"}});
    startIn(root());
    Form4 &window = folderScans(*m_form).scanWindow();
    QTimer::singleShot(0, &window, &QWidget::close); // the close box
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(m_form->List1->count(), 3);
    QCOMPARE(m_form->Dir1->path(), root());
}

void TestFolderScan::exitDuringScanAbandonsIt()
{
    for (int f = 1; f <= 3; ++f)
        makeTree(root(), {{QString("f%1/1.htm").arg(f), "x"}, {QString("f%1/2.htm").arg(f), "x"}});
    startIn(root());
    slowEveryFolder(); // so that f2 sees a pass of events
    connect(m_form->Dir1, &FolderList::pathChanged, this, [&](const QString &path) {
        if (path == root() + "/f2")
            QTimer::singleShot(0, m_form.get(), &Form1::exitProgram);
    });
    QuestionScript script;
    m_form->Command6->click();
    QVERIFY(m_form->isClosing());
    // The walk gave up where it was and moved nothing back.
    QCOMPARE(m_form->Dir1->path(), root() + "/f2");
    QCOMPARE(programState().scans.scanBusy, qint16(0));
    QVERIFY(!m_form->Timer2->isActive());
}

void TestFolderScan::fullListEndsTheWalk()
{
    makeTree(root(), {{"a.htm", "a"}, {"b.htm", "b"}, {"c.htm", "c"}});
    startIn(root());
    QStringList many;
    for (int i = 0; i < kMaxReplaceEntries - 1; ++i)
        many << QString("/old/%1.htm").arg(i);
    m_form->List1->addItems(many);
    QuestionScript script;
    script.answer(Answer::Yes).answer(Answer::Ok);
    m_form->Command6->click();
    QCOMPARE(script.askedTexts(), QStringList({"Would you like to Add to your current list?",
                                               "You've filled the list box. Abandoning search..."}));
    QCOMPARE(script.asked().at(1).buttons, Questions::Buttons::Ok);
    QCOMPARE(m_form->List1->count(), kMaxReplaceEntries);
    QCOMPARE(m_form->List1->item(kMaxReplaceEntries - 1)->text(), root() + "/a.htm");
    QCOMPARE(m_form->Label4[1]->text(), QStringLiteral("# Files in replace list: 32767"));
    QVERIFY(!folderScans(*m_form).scanWindow().isVisible());
}

void TestFolderScan::linkedFolderLoopIsNotFollowed()
{
    makeTree(root(), {{"A/a.htm", "a"}, {"A/sub/s.htm", "s"}, {"elsewhere/e.htm", "e"}});
    QVERIFY(QFile::link(root() + "/A", root() + "/A/sub/loop"));
    QVERIFY(QFile::link(root() + "/elsewhere", root() + "/A/outside"));
    startIn(root() + "/A");
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/A/sub/s.htm", root() + "/A/a.htm"}));
    QCOMPARE(m_form->Dir1->path(), root() + "/A");
}

void TestFolderScan::vanishedFolderIsSkipped()
{
    // "b" is walked first; "a" is removed before the walk reaches it.
    makeTree(root(), {{"a/gone.htm", "g"}, {"a/deeper/gone2.htm", "g"}, {"b/b.htm", "b"}, {"top.htm", "t"}});
    startIn(root());
    connect(m_form->Dir1, &FolderList::pathChanged, this, [&](const QString &path) {
        if (path == root() + "/b")
            QDir(root() + "/a").removeRecursively();
    });
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/b/b.htm", root() + "/top.htm"}));
    QCOMPARE(m_form->Dir1->path(), root());
    QVERIFY(script.asked().isEmpty());
}

void TestFolderScan::unreadableFolderIsSkipped()
{
    if (geteuid() == 0) {
        // Root reads any folder: this case runs again in a process of the user nobody.
        QProcess child;
        child.setWorkingDirectory(QDir::tempPath());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("TMPDIR")); // root's may be closed to nobody
        child.setProcessEnvironment(env);
        child.start(QStringLiteral("setpriv"),
                    {"--reuid=65534", "--regid=65534", "--clear-groups", "--",
                     QCoreApplication::applicationFilePath(), "unreadableFolderIsSkipped"});
        if (!child.waitForStarted() || !child.waitForFinished(60000) || child.exitCode() == 127)
            QSKIP("running as root and setpriv cannot run this test as the user nobody");
        const QByteArray output = child.readAllStandardOutput();
        if (output.contains("SKIP   : TestFolderScan::unreadableFolderIsSkipped"))
            QSKIP("the user nobody could not run this test");
        QVERIFY2(child.exitCode() == 0 && output.contains("PASS   : TestFolderScan::unreadableFolderIsSkipped"),
                 output.constData());
        return;
    }
    makeTree(root(), {{"locked/in.htm", "l"}, {"open/o.htm", "o"}});
    QVERIFY(::chmod(QFile::encodeName(root() + "/locked").constData(), 0) == 0);
    startIn(root());
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/open/o.htm"}));
}

void TestFolderScan::specialFilesAreNeverOpened()
{
    makeTree(root(), {{"page.htm", "needle"}, {".valdrix-tmp-page.htm", "needle"}});
    QVERIFY(::mkfifo(QFile::encodeName(root() + "/pipe.htm").constData(), 0600) == 0);
    startIn(root());
    QuestionScript script;
    m_form->Command6->click(); // a FIFO opened for reading would block here for ever
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/page.htm"}));

    script.answerDialog([](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        dialog->Text1->setPlainText("needle");
        dialog->Command1[0]->click();
    }).answer(Answer::No);
    m_form->Command8->click();
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/page.htm"}));
}

void TestFolderScan::filteredScan_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<bool>("matchCase");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<Qt::CaseSensitivity>("compareMode");
    QTest::newRow("any case") << "NEEDLE" << false << QStringList({"sub/deep.htm", "low.htm", "up.htm"}) << Qt::CaseInsensitive;
    QTest::newRow("match case") << "NEEDLE" << true << QStringList({"up.htm"}) << Qt::CaseSensitive;
    QTest::newRow("non-ASCII, any case") << QString::fromUtf8("CAFÉ") << false
                                         << QStringList({"latin1.htm", "utf8.htm"}) << Qt::CaseInsensitive;
    QTest::newRow("two lines, either line break") << "one\ntwo" << true << QStringList({"crlf.htm", "lf.htm"}) << Qt::CaseSensitive;
    QTest::newRow("empty filter passes every non-empty file") << "" << false
        << QStringList({"sub/deep.htm", "crlf.htm", "hay.htm", "latin1.htm", "lf.htm", "low.htm",
                        "up.htm", "utf8.htm"}) << Qt::CaseInsensitive;
}

void TestFolderScan::filteredScan()
{
    QFETCH(QString, filter);
    QFETCH(bool, matchCase);
    QFETCH(QStringList, names);
    QFETCH(Qt::CaseSensitivity, compareMode);
    makeTree(root(), {{"up.htm", "a NEEDLE here"}, {"low.htm", "a needle here"}, {"hay.htm", "hay"},
                      {"empty.htm", ""}, {"sub/deep.htm", "needle"}, {"utf8.htm", "caf\xc3\xa9"},
                      {"latin1.htm", "caf\xe9"}, {"up.txt", "NEEDLE"},
                      {"crlf.htm", "one\r\ntwo\r\n"}, {"lf.htm", "one\ntwo\n"}});
    startIn(root());
    QuestionScript script;
    script.answerDialog([&](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        dialog->Text1->setPlainText(filter);
        if (dialog->Check1->isChecked() != matchCase)
            dialog->Check1->click();
        dialog->Command1[0]->click();
    });
    m_form->Command8->click();
    QStringList expected;
    for (const QString &n : names)
        expected << root() + "/" + n;
    QCOMPARE(entries(m_form->List1), expected);
    QCOMPARE(programState().run.compareMode, compareMode);
    QCOMPARE(qint64(programState().scans.textFilterOn), 0);
    QVERIFY(!m_form->Check1->isChecked()); // the main window's box is not changed

    // A plain Add ALL afterwards is not filtered.
    script.answer(Answer::No);
    m_form->Command6->click();
    QCOMPARE(m_form->List1->count(), 9);
}

void TestFolderScan::cancelScansNothing_data()
{
    QTest::addColumn<bool>("viaMenu");
    QTest::addColumn<bool>("closeBox");
    QTest::newRow("button, Cancel") << false << false;
    QTest::newRow("menu, Cancel") << true << false;
    QTest::newRow("button, close box") << false << true;
}

void TestFolderScan::cancelScansNothing()
{
    QFETCH(bool, viaMenu);
    QFETCH(bool, closeBox);
    makeTree(root(), {{"a.htm", "needle"}});
    startIn(root());
    m_form->List1->addItem("/old.htm");
    QuestionScript script;
    script.answerDialog([&](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        dialog->Text1->setPlainText("needle");
        if (closeBox)
            dialog->reject(); // what the close box and Escape do
        else
            dialog->Command1[1]->click();
    });
    if (viaMenu)
        m_form->mnuInclude->trigger();
    else
        m_form->Command8->click();
    QCOMPARE(script.askedTexts(), QStringList({"fileadd"}));
    QCOMPARE(entries(m_form->List1), QStringList({"/old.htm"}));
    QVERIFY(!m_form->findChild<Form4 *>()); // the scan window never came up
    QCOMPARE(qint64(programState().scans.textFilterCancelled), 1);
    QCOMPARE(qint64(programState().scans.textFilterOn), 0);
    // The text typed before cancelling is kept, like the tick.
    QCOMPARE(folderScans(*m_form).textSearchDialog().Text1->toPlainText(), QStringLiteral("needle"));
}

void TestFolderScan::dialogKeepsTextAndTick()
{
    makeTree(root(), {{"one/a.htm", "Word"}, {"two/b.htm", "word"}});
    startIn(root() + "/one");
    QuestionScript script;
    script.answerDialog([](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("TextSearch"));
        QVERIFY(dialog->Text1->toPlainText().isEmpty());
        QVERIFY(!dialog->Check1->isChecked());
        dialog->Text1->setPlainText("Word");
        dialog->Check1->click();
        QCOMPARE(programState().run.compareMode, Qt::CaseSensitive); // ticking sets it at once
        dialog->Command1[0]->click();
    });
    m_form->Command8->click();
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/one/a.htm"}));

    startIn(root() + "/two");
    QString note, text;
    bool ticked = false;
    script.answerDialog([&](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        note = dialog->Label1->text();
        text = dialog->Text1->toPlainText();
        ticked = dialog->Check1->isChecked();
        dialog->Command1[0]->click();
    }).answer(Answer::No);
    m_form->Command8->click();
    QCOMPARE(text, QStringLiteral("Word"));
    QVERIFY(ticked);
    QCOMPARE(note, "NOTE that all files from this directory, including subdirectories: " + root()
                       + "/two will be added to the list");
    QCOMPARE(m_form->List1->count(), 0); // "word" in small letters does not match with case
    QCOMPARE(script.unanswered(), 0);
}

void TestFolderScan::realDialogEndToEnd()
{
    makeTree(root(), {{"a.htm", "needle"}, {"b.htm", "none"}});
    startIn(root());
    bool sawDialog = false;
    TestSupport::ModalAnswerer answerer([&](QWidget *modal) {
        auto *dialog = qobject_cast<fileadd *>(modal);
        sawDialog = dialog != nullptr;
        if (!dialog)
            return; // sawDialog fails the test; the answerer closes the window in time
        dialog->Text1->setPlainText("needle");
        QTest::mouseClick(dialog->Command1[0], Qt::LeftButton);
    });
    m_form->Command8->click();
    QVERIFY2(answerer.problem().isEmpty(), qPrintable(answerer.problem()));
    QVERIFY(sawDialog);
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/a.htm"}));
}

void TestFolderScan::helpOpensTopicSeven()
{
    QList<QUrl> opened;
    DesktopShell::setOpener([&](const QUrl &url) { opened << url; return true; });
    makeTree(root(), {{"a.htm", "needle"}});
    startIn(root());
    QuestionScript script;
    script.answerDialog([](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        dialog->Command1[2]->click();
        QTest::keyClick(dialog->Text1, Qt::Key_F1);
        dialog->Text1->setPlainText("needle");
        dialog->Command1[0]->click(); // the dialog stayed open: Ok works as usual
    });
    m_form->Command8->click();
    DesktopShell::setOpener({});
    QCOMPARE(opened.size(), 2);
    for (const QUrl &url : opened)
        QCOMPARE(url.fragment(), QStringLiteral("topic-7"));
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/a.htm"}));
}

void TestFolderScan::previewsStayQuietDuringScan()
{
    makeTree(root(), {{"sub/a.htm", "first"}, {"b.htm", "second"}});
    startIn(root());
    m_form->List1->addItem(root() + "/b.htm");
    slowEveryFolder(); // so that sub sees a pass of events
    // A selection made while the walk lets events through shows nothing.
    connect(m_form->Dir1, &FolderList::pathChanged, this, [&](const QString &path) {
        if (path == root() + "/sub")
            QTimer::singleShot(0, this, [&] { m_form->List1->setCurrentRow(0); });
    });
    QuestionScript script;
    script.answer(Answer::Yes);
    m_form->Command6->click();
    QCOMPARE(m_form->List1->currentRow(), 0);
    QCOMPARE(m_form->Frame3->title(), QStringLiteral("Document text:"));
    QVERIFY(m_form->Text1->toPlainText().isEmpty());
    QVERIFY(!QFile::exists(AppFolder::scratchFile("webpg.html")));
}

// The lists refill their rows only for a picture, so every picture drawn during the
// walk must show the walk's folder: its row highlighted, its files in the file list.
void TestFolderScan::picturesShowTheWalksFolder()
{
    for (int f = 0; f < 30; ++f)
        makeTree(root(), {{QString("f%1/a%1.htm").arg(f), "x"}, {QString("f%1/b.htm").arg(f), "x"}});
    startIn(root());
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
    int picturesInSubfolders = 0;
    QStringList wrong;
    PaintWatch watch([&] {
        const QString folder = m_form->Dir1->path();
        const QListWidgetItem *row = m_form->Dir1->currentItem();
        if (!row || row->text() != QFileInfo(folder).fileName() || entries(m_form->File1) != m_form->File1->fileNames())
            wrong << folder;
        if (folder != root())
            ++picturesInSubfolders;
    });
    m_form->Dir1->viewport()->installEventFilter(&watch);
    slowEveryFolder(); // a walk slow enough to be drawn several times
    QuestionScript script;
    m_form->Command6->click();
    m_form->Dir1->viewport()->removeEventFilter(&watch);
    QCOMPARE(m_form->List1->count(), 60);
    QVERIFY(picturesInSubfolders > 0);
    QCOMPARE(wrong, QStringList());
}

// With Skip Binary Files the filtered scan leaves out a binary file holding the text.
void TestFolderScan::filteredScanSkipsBinaryFiles()
{
    makeTree(root(), {{"bin.htm", QByteArray("needle\0", 7)}, {"sub/late.htm", QByteArray(9000, 'x') + '\1' + "needle"},
                      {"text.htm", "a needle"}});
    startIn(root());
    QuestionScript script;
    const auto answer = [](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        dialog->Text1->setPlainText("needle");
        dialog->Command1[0]->click();
    };
    script.answerDialog(answer);
    m_form->searchOptions->item(&RunSearchOptions::skipBinary)->setChecked(true);
    m_form->Command8->click();
    // A control byte after the first 8 KiB does not make a file binary.
    QCOMPARE(entries(m_form->List1), QStringList({root() + "/sub/late.htm", root() + "/text.htm"}));

    m_form->List1->clear();
    m_form->searchOptions->item(&RunSearchOptions::skipBinary)->setChecked(false);
    script.answerDialog(answer);
    m_form->Command8->click();
    QCOMPARE(entries(m_form->List1),
             QStringList({root() + "/sub/late.htm", root() + "/bin.htm", root() + "/text.htm"}));
}

// Plain Add ALL with Skip Binary Files leaves out the binary files and keeps the walk's
// order, though each folder's first, large, files are judged last.
void TestFolderScan::addAllSkipsBinaryFilesInTheWalksOrder()
{
    const QByteArray large(3 * 1024 * 1024, 'x');
    QList<std::pair<QString, QByteArray>> files;
    QStringList expected;
    for (const char *folder : {"b", "a/deep", "a"})
        for (int i = 0; i < 12; ++i) {
            const QString name = QStringLiteral("%1/f%2.htm").arg(QLatin1String(folder)).arg(i, 2, 10, QLatin1Char('0'));
            const bool binary = i % 4 == 1;
            const QByteArray start = binary ? QByteArray("\0", 1) : QByteArray(i == 6 ? "" : "t");
            files.append({name, start + (i < 2 ? large : QByteArray())});
            if (!binary)
                expected << root() + QLatin1Char('/') + name;
        }
    makeTree(root(), files);
    startIn(root());
    QuestionScript script;
    m_form->searchOptions->item(&RunSearchOptions::skipBinary)->setChecked(true);
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1), expected); // an empty file is no binary one
}

// Over folders old enough for their listings to be read ahead (more of them than are
// read ahead at once), Add ALL takes the walk's order, and a folder changed just before
// shows its new file.
void TestFolderScan::addAllOverFoldersReadAhead()
{
    QList<std::pair<QString, QByteArray>> files;
    QStringList expected;
    for (int section = 2; section >= 0; --section)
        for (int folder = 39; folder >= 0; --folder) {
            const QString name = QStringLiteral("s%1/f%2/p.htm").arg(section).arg(folder, 2, 10, QLatin1Char('0'));
            files.append({name, "x"});
            expected << root() + QLatin1Char('/') + name;
        }
    makeTree(root(), files);
    QTest::qWait(2200); // listings of folders this new are never read ahead
    makeTree(root(), {{"s0/f00/q.htm", "new"}});
    expected << root() + "/s0/f00/q.htm";
    startIn(root());
    QuestionScript script;
    m_form->Command6->click();
    QCOMPARE(entries(m_form->List1), expected);
}

QTEST_MAIN(TestFolderScan)
#include "tst_folderscan.moc"

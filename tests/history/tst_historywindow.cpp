// The history window driven as a user would: the runs and their files, the diff of a
// file, taking back a run and a file, the question before a changed file loses what it
// holds, the summary, and the menu item's one window.
#include "TestSupport.h"

#include "history/DiffView.h"
#include "history/frmHistory.h"
#include "platform/Questions.h"
#include "history/RunHistory.h"
#include "storage/WriteJournal.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTreeWidget>

using namespace TestSupport;

namespace {
// A run as the engine records it: each file's record, then its write.
int recordRun(const QStringList &paths, const QByteArray &find, const QByteArray &replace)
{
    // One recorder stands for one run, so a call with two paths gives one run with two files, and
    // a second call gives a second run.
    RunHistory::Recorder recorder(QString::fromLatin1(find), QString::fromLatin1(replace), true);
    for (const QString &path : paths) {
        const ReadResult read = readWholeFile(path, 1 << 20);
        QByteArray now = read.bytes;
        // Counted before the replacement, because afterwards the number is lost: "Old Old\n" holds
        // Old twice here and not at all once it reads "New New\n".
        const qint64 hits = now.count(find);
        now.replace(find, replace);
        // The recorder gets the old and the new bytes while the file still holds the old ones. The
        // slot it returns ties this file's record to the outcome reported after the write, so the
        // two calls must stay on either side of it.
        const auto slot = recorder.beforeRewrite(path, read.snapshot, read.bytes, now, hits);
        recorder.afterRewrite(slot, writeFileSafely(path, now, read.snapshot).ok());
    }
    return recorder.number();
}

QStringList columnTexts(QTreeWidget *list, int column)
{
    // Reads the top-level rows from top to bottom, so a comparison with the result checks the
    // order of the rows as well as their text.
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts << list->topLevelItem(i)->text(column);
    return texts;
}

void choose(QTreeWidget *list, int row)
{
    // The row must exist: topLevelItem() gives null for one out of range. Rows count from 0 in the
    // order shown, so in the run list row 0 is the newest run.
    list->setCurrentItem(list->topLevelItem(row));
}
} // namespace

// Each test writes pages, rewrites them through recordRun(), and then works the real window
// through its buttons and lists. The journal, history and settings folders are shared by the whole
// class, while the pages and the recorded runs start afresh before each test.
class TestHistoryWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_data;
    // Held by pointer so that init() can put a new folder in its place, which deletes the one
    // before it with all its pages.
    std::unique_ptr<QTemporaryDir> m_pages;

    QString page(const QString &name, const QByteArray &bytes)
    {
        QString path = m_pages->filePath(name);
        writeAll(path, bytes);
        return path;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        // The history's limits are settings: in a folder of this test's own, not in the
        // home folder that every copy of this test on the machine shares.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_data.filePath(QStringLiteral("settings")));
        WriteJournal::setFolder(m_data.filePath(QStringLiteral("journal")));
        RunHistory::setFolder(m_data.filePath(QStringLiteral("history")));
    }
    void init()
    {
        // Run numbers start again at 1 once the recorded runs are gone, and the tests below count
        // on that. The folder is the one initTestCase() set, so this must not run before it.
        QDir(RunHistory::folder()).removeRecursively();
        m_pages = std::make_unique<QTemporaryDir>();
    }

    void listsRunsNewestFirstWithTheirFiles()
    {
        const QString a = page(QStringLiteral("a.htm"), "Old Old\n");
        const QString b = page(QStringLiteral("b.htm"), "Old\n");
        QCOMPARE(recordRun({a, b}, "Old", "New"), 1);
        QCOMPARE(recordRun({b}, "New", "Newer"), 2);
        frmHistory window;
        window.show();
        QCOMPARE(columnTexts(window.runList, 0), QStringList({"2", "1"}));
        QCOMPARE(columnTexts(window.runList, 2), QStringList({"New \u2192 Newer", "Old \u2192 New"}));
        // Column 3 counts the files of a run and column 4 its replacements: run 1 changed two
        // files with 2 + 1 = 3 hits, run 2 one file with one.
        QCOMPARE(columnTexts(window.runList, 3), QStringList({"1", "2"}));
        QCOMPARE(columnTexts(window.runList, 4), QStringList({"1", "3"}));
        QCOMPARE(columnTexts(window.runList, 5), QStringList({"Yes", "Yes"}));
        // The newest run stands first, so row 1 is run 1, and the file list must now show that
        // run's files with their own hit counts.
        choose(window.runList, 1);
        QCOMPARE(columnTexts(window.fileList, 0), QStringList({"a.htm", "b.htm"}));
        QCOMPARE(columnTexts(window.fileList, 2), QStringList({"2", "1"}));
        QVERIFY(window.cmdTakeBackRun->isEnabled());
        QVERIFY(window.cmdTakeBackFile->isEnabled());
    }

    void showsTheChosenFilesChangesInItsOwnLineBreaks()
    {
        const QString path = page(QStringLiteral("page.htm"), "<html>\r\n<p>Old Company Ltd.</p>\r\n</html>\r\n");
        recordRun({path}, "Old Company Ltd.", "New Company GmbH");
        frmHistory window;
        window.show();
        // Nothing is chosen here: the window is expected to open with the newest run and its first
        // file already selected.
        QCOMPARE(window.filePath->toolTip(), path);
        QVERIFY2(window.fileNote->text().contains(QLatin1String("As run 1 left it.")), qPrintable(window.fileNote->text()));
        QVERIFY2(window.fileNote->text().contains(QLatin1String("CR LF")), qPrintable(window.fileNote->text()));
        // The view joins lines with a bare LF whatever the file uses, which is why the note has to
        // name CR LF. Unchanged lines appear once and the old line stands before the new one, so
        // three lines of page make four rows.
        QCOMPARE(window.diffView->toPlainText(),
                 QStringLiteral("<html>\n<p>Old Company Ltd.</p>\n<p>New Company GmbH</p>\n</html>"));
        const auto &rows = window.diffView->rows();
        QCOMPARE(rows.size(), size_t(4));
        QCOMPARE(rows[1].kind, DiffRows::Row::Kind::Old);
        // The marks cover the words that differ and not the whole line. With no marks, value(0)
        // gives a default one, so the comparison fails instead of reading past the end.
        QCOMPARE(rows[1].text.mid(rows[1].marks.value(0).start, rows[1].marks.value(0).length), QStringLiteral("Old"));
        QCOMPARE(rows[2].kind, DiffRows::Row::Kind::New);
        QCOMPARE(rows[2].newNumber, 2);
        // Changed by hand afterwards: the view says so and shows the file as it is.
        writeAll(path, "<html>\r\n<p>Edited</p>\r\n</html>\r\n");
        // The file changed behind the window's back, so the test asks for a fresh reading before
        // it looks at the note.
        window.reload();
        QVERIFY2(window.fileNote->text().contains(QLatin1String("Changed since run 1")), qPrintable(window.fileNote->text()));
        QVERIFY(window.diffView->toPlainText().contains(QLatin1String("<p>Edited</p>")));
        QFile::remove(path);
        window.reload();
        QCOMPARE(window.fileNote->text(), QStringLiteral("This file is missing now."));
        QVERIFY(window.diffView->rows().empty());
    }

    void takesBackARunAndSumsUp()
    {
        const QString kept = page(QStringLiteral("kept.htm"), "a Old b\n");
        const QString edited = page(QStringLiteral("edited.htm"), "Old\n");
        const QString gone = page(QStringLiteral("gone.htm"), "Old\n");
        recordRun({kept, edited, gone}, "Old", "New");
        // Three files now stand for the three outcomes: one still as the run left it, one edited
        // since, and one deleted.
        writeAll(edited, "New, and edited by hand\n");
        QFile::remove(gone);
        QuestionScript script;
        // Queued before the click, because the summary is asked while click() is still running.
        script.answer(Questions::Answer::Ok);
        frmHistory window;
        window.show();
        window.cmdTakeBackRun->click();
        QCOMPARE(readAll(kept), QByteArray("a Old b\n"));
        QCOMPARE(readAll(edited), QByteArray("New, and edited by hand\n"));
        QVERIFY(!QFile::exists(gone));
        QCOMPARE(script.asked().size(), 1);
        const QString summary = script.asked().first().text;
        QVERIFY2(summary.contains(QLatin1String("Run 1 is taken back in part.")), qPrintable(summary));
        QVERIFY2(summary.contains(QLatin1String("Taken back: 1\n")), qPrintable(summary));
        // Each outcome gives its count and then the paths, one a line and indented by four spaces.
        QVERIFY2(summary.contains(QLatin1String("Changed since the run, left alone: 1\n    ") + edited), qPrintable(summary));
        QVERIFY2(summary.contains(QLatin1String("Missing: 1\n    ") + gone), qPrintable(summary));
        // The take-back is a run of its own, and the run shows it was taken back.
        QCOMPARE(columnTexts(window.runList, 2).value(0), QStringLiteral("Takes back run 1: New \u2192 Old"));
        QCOMPARE(columnTexts(window.runList, 5).value(1), QStringLiteral("Taken back by run 2"));
        // Run 1 stays selected although the new run above it has moved it from row 0 to row 1.
        QCOMPARE(window.runList->currentItem()->text(0), QStringLiteral("1"));
    }

    void takesBackAFile_data()
    {
        QTest::addColumn<bool>("changedSince");
        QTest::addColumn<int>("answer"); // to the question, when there is one
        QTest::addColumn<bool>("takenBack");
        QTest::newRow("as the run left it: no question") << false << int(Questions::Answer::Ok) << true;
        QTest::newRow("changed since, Yes: taken back") << true << int(Questions::Answer::Yes) << true;
        QTest::newRow("changed since, No: left alone") << true << int(Questions::Answer::No) << false;
    }
    void takesBackAFile()
    {
        QFETCH(bool, changedSince);
        QFETCH(int, answer);
        QFETCH(bool, takenBack);
        const QString other = page(QStringLiteral("a.htm"), "Old\n");
        const QString path = page(QStringLiteral("b.htm"), "one\nOld\nthree\n");
        recordRun({other, path}, "Old", "New");
        const QByteArray edited = "one\nNew\nthree\nadded by hand\n";
        if (changedSince)
            writeAll(path, edited);
        QuestionScript script;
        // Answers are used in the order they are queued, so the one for the question must come
        // before the one for the summary.
        if (changedSince)
            script.answer(Questions::Answer(answer));
        script.answer(Questions::Answer::Ok); // the summary
        frmHistory window;
        window.show();
        // Row 1 is b.htm. The page a.htm is there to show that the run's other file keeps its
        // "New".
        choose(window.fileList, 1);
        window.cmdTakeBackFile->click();
        QCOMPARE(readAll(path), takenBack ? QByteArray("one\nOld\nthree\n") : changedSince ? edited : QByteArray("one\nNew\nthree\n"));
        QCOMPARE(readAll(other), QByteArray("New\n")); // only the chosen file
        QStringList asked = script.askedTexts();
        if (changedSince) {
            const QString question = asked.takeFirst();
            QVERIFY2(question.contains(path + QStringLiteral("\u201D has changed since run 1")), qPrintable(question));
            // The lines listed are those the file holds now and the restored text would not, so
            // the run's own "New" is named beside the line added by hand.
            QVERIFY2(question.contains(QLatin1String("would be lost:\n    New\n    added by hand\n")), qPrintable(question));
            QCOMPARE(script.asked().first().buttons, Questions::Buttons::YesNo);
        }
        // The question has been taken off the list, so what remains is the summary, which does not
        // appear after No.
        QCOMPARE(asked.size(), takenBack ? 1 : 0);
        if (takenBack) {
            QVERIFY2(asked.first().contains(QLatin1String("Taken back: 1\n")), qPrintable(asked.first()));
            QCOMPARE(window.runList->topLevelItemCount(), 2); // the take-back is recorded
        }
        // After No the Ok queued for the summary is left over, and 0 is still expected: this
        // counts questions without an answer, not answers without a question.
        QCOMPARE(script.unanswered(), 0);
    }

    void menuItemOpensOneWindow()
    {
        // Declared before the form so that it outlives it: locals are destroyed in reverse order.
        FreshProgram program;
        auto form = makeForm1();
        form->mnuHistory->trigger();
        form->mnuHistory->trigger();
        QCOMPARE(form->findChildren<frmHistory *>().size(), 1);
        frmHistory *window = form->findChild<frmHistory *>();
        QVERIFY(window->isVisible());
        window->cmdClose->click();
        // The window may be deleted later than the click, so the check keeps the event loop
        // running for up to five seconds. The pointer above must not be used after this.
        QTRY_VERIFY_WITH_TIMEOUT(form->findChildren<frmHistory *>().isEmpty(), 5000);
    }
};

QTEST_MAIN(TestHistoryWindow)
#include "tst_historywindow.moc"

// The size and date filters of the folder scans: the command's walk and the window's
// Add ALL and Add all incl text take the files find(1) takes with -size and -newermt
// on the same small tree, and the File Filters window keeps its bounds between starts.
#include "CliProcess.h"
#include "gather/ScanFixtures.h"

#include "session/ProgramState.h"
#include "app/SearchOptions.h"
#include "app/frmFileFilters.h"
#include "gather/BrowserLists.h"
#include "gather/fileadd.h"
#include "platform/Questions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

#include <fcntl.h>
#include <sys/stat.h>

using CliTest::Program;
using CliTest::Result;
using CliTest::filesDone;

namespace {

// Sizes around 1 KiB and 1 MiB, times around the rows' bounds; the subfolders are older
// than every bound, so that a date filter that left out folders would show.
void makeFilterTree(const QString &top)
{
    // Taken once, so that the files dated relative to the present count from the same instant.
    // Their distances of 2 hours and 3 days lie well clear of the 12 hours and 2 days in the rows,
    // and the time a test takes cannot tip them over.
    const QDateTime now = QDateTime::currentDateTime();
    const struct
    {
        const char *path;
        qint64 size;
        QDateTime modified;
    } files[] = {
        {"a.htm", 100, QDateTime(QDate(2020, 1, 1), QTime(10, 0))},
        {"b.htm", 1023, QDateTime(QDate(2023, 6, 15), QTime(12, 0))},
        {"c.htm", 1024, QDateTime(QDate(2024, 1, 5), QTime(8, 0))},
        {"d.txt", 1024, now},
        {"sub/e.htm", 1025, now.addSecs(-2 * 3600)},
        {"sub/f.htm", 5000, now.addDays(-3)},
        {"sub/deeper/g.htm", 1048577, QDateTime(QDate(2024, 1, 5), QTime(9, 0))},
        {"sub/deeper/h.htm", 6, QDateTime(QDate(2022, 2, 2), QTime(2, 2))},
    };
    for (const auto &file : files) {
        // The word the content scan looks for comes first and the rest is filler: 100 bytes are 6
        // of "needle" and 94 of x. A size in the table must therefore be at least 6, which h.htm
        // has exactly.
        QByteArray content = "needle";
        content += QByteArray(file.size - content.size(), 'x');
        const QString path = top + QLatin1Char('/') + QString::fromLatin1(file.path);
        ScanFixtures::makeTree(top, {{QString::fromLatin1(file.path), content}});
        // Dated after the content is written, since writing sets the modification time anew.
        // ReadWrite opens the file without emptying it.
        QFile f(path);
        if (!f.open(QIODevice::ReadWrite) || !f.setFileTime(file.modified, QFileDevice::FileModificationTime))
            qFatal("cannot date %s", qPrintable(path));
    }
    // The folders are dated last, because creating a file in a folder changes that folder's
    // modification time.
    const timespec longAgo{QDateTime(QDate(2019, 1, 1), QTime(0, 0)).toSecsSinceEpoch(), 0};
    // utimensat() takes the access time first and the modification time second.
    const timespec times[2] = {longAgo, longAgo};
    for (const char *folder : {"sub/deeper", "sub"}) {
        const QByteArray path = QFile::encodeName(top + QLatin1Char('/') + QString::fromLatin1(folder));
        if (::utimensat(AT_FDCWD, path.constData(), times, 0) != 0)
            qFatal("cannot date %s", folder);
    }
}

// What find prints for the tree with these tests, sorted.
QStringList findTakes(const QString &top, const QStringList &tests)
{
    // The tests are added to a search for regular files named *.htm, so d.txt is never expected,
    // whatever its size and date. The paths start with top as given, which makes them comparable
    // with the program's own.
    QProcess find;
    find.start(QStringLiteral("find"), QStringList{top, "-type", "f", "-name", "*.htm"} + tests);
    // waitForFinished() is false as well when find could not be started. Going on with an empty
    // list would hide that, so the test program stops.
    if (!find.waitForFinished(30000) || find.exitCode() != 0)
        qFatal("find failed: %s", find.readAllStandardError().constData());
    QStringList files = QString::fromUtf8(find.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // find prints in the order the folders are read, which is not fixed.
    files.sort();
    return files;
}

// The bounds the flags set, as the window would hold them.
FileFilters filtersOf(const QStringList &flags)
{
    // Reads flag and value in pairs; a flag without a value at the end is ignored, and so is a
    // pair with an unknown flag. Bounds that are not named stay unset.
    FileFilters filters;
    const QDateTime now = QDateTime::currentDateTime();
    for (qsizetype i = 0; i + 1 < flags.size(); i += 2) {
        const QString &flag = flags.at(i);
        const QString &value = flags.at(i + 1);
        // A size that does not parse leaves the bound unset, whereas value() on a time that does
        // not parse throws. The rows must therefore hold well-formed values.
        if (flag == u"--min-size")
            filters.minSize = FileFilters::parseSize(value);
        else if (flag == u"--max-size")
            filters.maxSize = FileFilters::parseSize(value);
        else if (flag == u"--newer-than")
            filters.newerThan = FileFilters::parseWhen(value, now).value();
        else if (flag == u"--older-than")
            filters.olderThan = FileFilters::parseWhen(value, now).value();
    }
    return filters;
}

QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

} // namespace

// The expected lists come from find and not from a table, so the filters are held against an
// independent program on the same tree.
class TestFileFilters : public QObject
{
    Q_OBJECT
private slots:
    void takesWhatFindTakes_data();
    void takesWhatFindTakes();
    void badBoundsAreRefused_data();
    void badBoundsAreRefused();
    void sizesAndTimesAsWritten_data();
    void sizesAndTimesAsWritten();
    void windowKeepsItsBoundsBetweenStarts();

private:
    Program m_program;
};

void TestFileFilters::takesWhatFindTakes_data()
{
    QTest::addColumn<QStringList>("flags");
    QTest::addColumn<QStringList>("findTests");
    // find's +N means more than N, so "at least 1024" is written as more than 1023 bytes: c.htm
    // with 1024 is in, b.htm with 1023 is out.
    QTest::newRow("at least 1k") << QStringList{"--min-size", "1k"} << QStringList{"-size", "+1023c"};
    // Here -N means less than N, so less than 1025 still takes c.htm. The capital K checks that
    // the unit's case does not matter.
    QTest::newRow("at most 1k") << QStringList{"--max-size", "1K"} << QStringList{"-size", "-1025c"};
    // Both ends belong to the range: e.htm has exactly 1025 bytes and f.htm exactly 5000.
    QTest::newRow("between, in bytes") << QStringList{"--min-size", "1025", "--max-size", "5000"}
                                       << QStringList{"-size", "+1024c", "-size", "-5001c"};
    // 1M is 1048576 bytes, and just g.htm with 1048577 reaches it.
    QTest::newRow("at least 1M") << QStringList{"--min-size", "1M"} << QStringList{"-size", "+1048575c"};
    QTest::newRow("newer than a day") << QStringList{"--newer-than", "2024-01-01"}
                                      << QStringList{"-newermt", "2024-01-01 00:00"};
    // The bound lies between two files of the same day: c.htm from 08:00 is left out, g.htm from
    // 09:00 is taken.
    QTest::newRow("newer than a time of day") << QStringList{"--newer-than", "2024-01-05 08:30"}
                                              << QStringList{"-newermt", "2024-01-05 08:30"};
    // b.htm is from 12:00 on that day, half an hour before the bound, so a filter that looked at
    // the date alone would lose it.
    QTest::newRow("older than") << QStringList{"--older-than", "2023-06-15 12:30"}
                                << QStringList{"!", "-newermt", "2023-06-15 12:30"};
    // Takes e.htm, 2 hours old, and leaves out f.htm, 3 days old.
    QTest::newRow("a span in days") << QStringList{"--newer-than", "2d"} << QStringList{"-newermt", "2 days ago"};
    QTest::newRow("a span in hours") << QStringList{"--older-than", "12h"}
                                     << QStringList{"!", "-newermt", "12 hours ago"};
    // Both bounds must hold at once: g.htm is new enough but too large, a.htm and h.htm are small
    // enough but too old.
    QTest::newRow("size and date") << QStringList{"--max-size", "5000", "--newer-than", "2023-01-01"}
                                   << QStringList{"-size", "-5001c", "-newermt", "2023-01-01"};
}

// The command, Add ALL and Add all incl text (whose content tests run ahead on threads
// of their own, with the same filters) take the same files in the same order.
void TestFileFilters::takesWhatFindTakes()
{
    QFETCH(QStringList, flags);
    QFETCH(QStringList, findTests);
    QTemporaryDir tree;
    const QString top = tree.filePath(QStringLiteral("Top"));
    makeFilterTree(top);
    const QStringList expected = findTakes(top, findTests);
    QVERIFY(!expected.isEmpty());
    // Of the seven .htm files at least one must be left out, or the row would pass with a filter
    // that does nothing.
    QVERIFY2(expected.size() < findTakes(top, {}).size(), "the row leaves nothing out");

    TestSupport::FreshProgram program;
    auto form = TestSupport::makeForm1();
    // Set directly, without the filter window, which has a test of its own.
    form->searchOptions->setFileFilters(filtersOf(flags));
    form->Dir1->setPath(top);
    form->File1->setFolder(top);
    QuestionScript script;
    form->Command6->click();
    const QStringList added = ScanFixtures::entries(form->List1);
    // Sorted just for find's sake; the unsorted list is kept, since the two comparisons below are
    // about the order as well.
    QCOMPARE(sorted(added), expected);
    // Emptied so that the second scan has to find the files itself.
    form->List1->clear();
    // The answer is queued before the click, because a modal dialog does not return control until
    // it is closed.
    script.answerDialog([](QDialog *d) {
        auto *dialog = static_cast<fileadd *>(d);
        // Each file of the tree begins with this word, so the content test drops nothing and the
        // filters alone decide.
        dialog->Text1->setPlainText(QStringLiteral("needle"));
        dialog->Command1[0]->click();
    });
    form->Command8->click();
    QCOMPARE(ScanFixtures::entries(form->List1), added);

    // Last: the run touches the files it takes, even in SAFE mode.
    const Result result = m_program.run(QStringList{"run", "--safe", "--yes", "--verbose", "--find", "zz", "--replace", "y",
                                                   "--recursive"}
                                            + flags + QStringList{top});
    // The text "zz" stands in none of the files, and finding nothing is not a failure.
    QCOMPARE(result.exitCode, 0);
    // With --verbose the error stream names the files as they are done, which gives the order of
    // the command's walk.
    QCOMPARE(filesDone(result.err), added);
}

void TestFileFilters::badBoundsAreRefused_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<QString>("value");
    QTest::newRow("a unit it does not know") << "--min-size" << "10x";
    QTest::newRow("a negative size") << "--max-size" << "-5";
    // About 10^14 times 2^30 is far above what a qint64 holds, so this must be noticed as an
    // overflow and not wrap round to some small bound.
    QTest::newRow("a size beyond any file") << "--max-size" << "99999999999999G";
    QTest::newRow("a word for a time") << "--newer-than" << "yesterday";
    // Has the form of a date but is not one.
    QTest::newRow("no such month") << "--older-than" << "2024-13-01";
    QTest::newRow("a span it does not know") << "--older-than" << "3w";
}

void TestFileFilters::badBoundsAreRefused()
{
    QFETCH(QString, flag);
    QFETCH(QString, value);
    QTemporaryDir tree;
    const QString page = tree.filePath(QStringLiteral("a.htm"));
    // The page holds the text to find and is named directly, so a run that went ahead in spite of
    // the bad bound would change it.
    QVERIFY(TestSupport::writeAll(page, "zz"));
    const Result result = m_program.run({"run", "--yes", "--find", "zz", "--replace", "y", flag, value, page});
    // 2 stands for a command line that is refused, apart from the 1 of a run with failures.
    QCOMPARE(result.exitCode, 2);
    // The message must name both flag and value, such as --min-size: '10x'.
    QVERIFY2(result.err.contains(flag.toUtf8() + ": '" + value.toUtf8() + "'"), result.err.constData());
    QCOMPARE(TestSupport::readAll(page), QByteArray("zz"));
}

void TestFileFilters::sizesAndTimesAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("size"); // -1: not a size
    QTest::addColumn<QDateTime>("when"); // invalid: not a time
    // The same fixed instant as in the test itself; the rows that count back depend on the two
    // being equal.
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0));
    QTest::newRow("bytes") << "0" << qint64(0) << QDateTime();
    QTest::newRow("k") << "3k" << qint64(3072) << QDateTime();
    // Widened before the shift, as 2 << 30 does not fit an int.
    QTest::newRow("G") << "2G" << (qint64(2) << 30) << QDateTime();
    QTest::newRow("blanks around") << " 5M " << (qint64(5) << 20) << QDateTime();
    QTest::newRow("a fraction") << "1.5k" << qint64(-1) << QDateTime();
    // A date alone means the start of that day.
    QTest::newRow("a date") << "2024-01-05" << qint64(-1) << QDateTime(QDate(2024, 1, 5), QTime(0, 0));
    QTest::newRow("a date and time") << "2024-01-05 17:45" << qint64(-1)
                                     << QDateTime(QDate(2024, 1, 5), QTime(17, 45));
    // Counted back from noon on 10 March, which gives noon on 3 March.
    QTest::newRow("days back") << "7d" << qint64(-1) << now.addDays(-7);
    QTest::newRow("hours back") << "36h" << qint64(-1) << now.addSecs(-36 * 3600);
    QTest::newRow("a time of day alone") << "17:45" << qint64(-1) << QDateTime();
}

void TestFileFilters::sizesAndTimesAsWritten()
{
    QFETCH(QString, text);
    QFETCH(qint64, size);
    QFETCH(QDateTime, when);
    // No size is negative, so -1 can stand for "not a size"; in the same way an invalid QDateTime
    // stands for "not a time" below.
    QCOMPARE(FileFilters::parseSize(text).value_or(-1), size);
    const QDateTime now(QDate(2024, 3, 10), QTime(12, 0));
    QCOMPARE(FileFilters::parseWhen(text, now).value_or(QDateTime()), when);
}

// The window's "larger than" and "smaller than" leave out their own size; its dates
// count from the start of the day. OK keeps the bounds for the next start, Cancel
// changes nothing, and the window shows what is in force.
void TestFileFilters::windowKeepsItsBoundsBetweenStarts()
{
    // Lives across both forms, so that the second one finds the settings the first one left.
    TestSupport::FreshProgram program;
    {
        // The form is destroyed at the end of this block; making another afterwards plays the part
        // of the next start.
        auto form = TestSupport::makeForm1();
        QVERIFY(form->searchOptions->fileFilters().isEmpty());
        QVERIFY(!form->searchOptions->walkOptions().leavesOutAnything());
        QuestionScript script;
        script.answerDialog([](QDialog *d) {
            // The index says which bound is meant: 0 larger than, 1 smaller than, 2 newer than, 3
            // older than. The last one is left unticked on purpose.
            auto *dialog = static_cast<frmFileFilters *>(d);
            dialog->Check1[0]->setChecked(true);
            dialog->Text1[0]->setValue(10);
            dialog->Combo1[0]->setCurrentIndex(1); // KB
            dialog->Check1[1]->setChecked(true);
            dialog->Text1[1]->setValue(2);
            dialog->Combo1[1]->setCurrentIndex(2); // MB
            dialog->Check1[2]->setChecked(true);
            dialog->Date1[0]->setDate(QDate(2024, 1, 5));
            dialog->Command1[0]->click();
        });
        form->searchOptions->mnuFileFilters->trigger();
        // Opened again to untick a bound and cancel. If Cancel stored anything, minSize would be
        // missing in the checks below.
        script.answerDialog([](QDialog *d) {
            static_cast<frmFileFilters *>(d)->Check1[0]->setChecked(false);
            static_cast<frmFileFilters *>(d)->Command1[1]->click();
        });
        form->searchOptions->mnuFileFilters->trigger();
    }
    auto form = TestSupport::makeForm1();
    const FileFilters filters = form->searchOptions->fileFilters();
    // "Larger than 10 KB" leaves out 10240 itself, so the smallest size taken is 10241.
    QCOMPARE(filters.minSize, std::optional<qint64>(10 * 1024 + 1));
    // "Smaller than 2 MB" ends one byte below 2097152.
    QCOMPARE(filters.maxSize, std::optional<qint64>(2 * 1024 * 1024 - 1));
    QCOMPARE(filters.newerThan, QDateTime(QDate(2024, 1, 5), QTime(0, 0)));
    QVERIFY(!filters.olderThan.isValid());
    QVERIFY(form->searchOptions->walkOptions().leavesOutAnything());
    QuestionScript script;
    // The stored bounds are one byte off the numbers typed, so the window has to undo that step to
    // show 10 KB and 2 MB again.
    script.answerDialog([](QDialog *d) {
        auto *dialog = static_cast<frmFileFilters *>(d);
        QVERIFY(dialog->Check1[0]->isChecked() && dialog->Check1[1]->isChecked());
        QCOMPARE(dialog->Text1[0]->value(), 10);
        QCOMPARE(dialog->Combo1[0]->currentIndex(), 1);
        QCOMPARE(dialog->Text1[1]->value(), 2);
        QCOMPARE(dialog->Combo1[1]->currentIndex(), 2);
        QVERIFY(dialog->Check1[2]->isChecked() && !dialog->Check1[3]->isChecked());
        QCOMPARE(dialog->Date1[0]->date(), QDate(2024, 1, 5));
        dialog->Command1[1]->click();
    });
    form->searchOptions->mnuFileFilters->trigger();
    // The checks above run inside the dialog's answer; an answer still waiting would mean that
    // they never ran.
    QCOMPARE(script.pending(), 0);
}

// The forms are widgets, so this test needs the full application object and not the guiless one.
QTEST_MAIN(TestFileFilters)
#include "tst_filefilters.moc"

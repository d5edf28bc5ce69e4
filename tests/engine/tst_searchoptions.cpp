// The runs with the search options of the Options menu: regular expressions with their
// templates, whole words, binary files left alone, and the options kept between starts.
#include "RunFixture.h"

#include "app/SearchOptions.h"
#include "app/frmExclude.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QSettings>

using namespace RunTest;
using Questions::Answer;

namespace {
// Sets all three options on each call, so a flag the caller leaves out is switched off, not kept
// as it was. Preserve Case is not touched here. The pointer to a RunSearchOptions member picks the
// menu item that belongs to it.
void choose(Fixture &f, bool regex, bool wholeWords = false, bool skipBinary = false)
{
    f.form->searchOptions->item(&RunSearchOptions::regex)->setChecked(regex);
    f.form->searchOptions->item(&RunSearchOptions::wholeWords)->setChecked(wholeWords);
    f.form->searchOptions->item(&RunSearchOptions::skipBinary)->setChecked(skipBinary);
}

// The length has to be given: the bytes hold NULs, and without it the array would end after the
// first 8. The 20 bytes end in " cat", so a search for cat has a hit here whenever the file is
// read.
const QByteArray kBinary("\x89PNG\r\n\x1A\n\0\0\0\rIHDR cat", 20);
} // namespace

// Qt Test calls each private slot as a test; one that has a partner ending in _data runs once for
// each row made there, and QFETCH reads the row's columns by name and exact type.
class TestSearchOptions : public QObject
{
    Q_OBJECT
private slots:
    void regexRunWritesTheTemplatesText();
    void unusablePatternIsRefusedBeforeTheQuestion_data();
    void unusablePatternIsRefusedBeforeTheQuestion();
    void emptyMatchesAdvanceAndEnd_data();
    void emptyMatchesAdvanceAndEnd();
    void wholeWordsInARun();
    void binaryFilesAreLeftAlone_data();
    void binaryFilesAreLeftAlone();
    void undoRefusesRegularExpressions();
    void optionsAreOffAndKeptBetweenStarts();
};

// The log keeps the pattern and the template as typed, and says what each hit became;
// Form3 shows it before the answer.
void TestSearchOptions::regexRunWritesTheTemplatesText()
{
    Fixture f;
    choose(f, true);
    const QString page = f.add(QStringLiteral("a.htm"), "<a href=\"one.htm\">1</a> <A HREF=\"two.htm\">");
    // The page's second link has HREF in capitals and is still hit, as the search ignores case by
    // default. Its replacement has the template's small letters.
    f.boxes(QStringLiteral(R"(href="(\w+)\.htm")"), QStringLiteral(R"(href="$1.html")"));
    QStringList shown;
    QuestionScript s;
    s.answer(Answer::Yes).answerDialog([&](QDialog *d) {
        // The label is read before the button is pressed, while the dialog still shows this hit.
        // press(Change) returns a handler, which is then called with the dialog.
        shown << d->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        press(Change)(d);
    });
    s.answerDialog([&](QDialog *d) {
        shown << d->findChild<QLabel *>(QStringLiteral("Label3"))->text();
        press(Always)(d);
    });
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 2 replacements have been done!"));
    // Change asks again with the hit shown; Always asks no more.
    QCOMPARE(shown, QStringList(2, QStringLiteral("\u2192 href=\"one.html\"")));
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("<a href=\"one.html\">1</a> <A href=\"two.html\">"));
    // Positions count from 1 in the text as already changed. The first hit starts at 4; its
    // replacement is one character longer, so the second, at 28 in the page as it was, is logged
    // at 29.
    QCOMPARE(f.log(), fileRecord(page, R"(href="(\w+)\.htm")", R"(href="$1.html")")
                          + LogRecords::replaced(4, QStringLiteral("href=\"one.html\""))
                          + LogRecords::replaced(29, QStringLiteral("href=\"two.html\"")));
}

void TestSearchOptions::unusablePatternIsRefusedBeforeTheQuestion_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("refusal");
    // The pattern has three characters, so position 4, counted from 1, is the place just behind
    // its end, where the parenthesis is missed.
    QTest::newRow("does not compile")
        << "(ab" << "x"
        << "The Find text is not a valid regular expression: missing closing parenthesis (at position 4).";
    QTest::newRow("template names a missing group")
        << "(ab)" << "$2" << "The Replace text refers to group 2, which the Find text does not have.";
}

void TestSearchOptions::unusablePatternIsRefusedBeforeTheQuestion()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, refusal);
    Fixture f;
    choose(f, true);
    // The page holds the broken pattern as plain text, so a run that fell back to a plain search
    // would find and change it, and the content check below would fail.
    f.add(QStringLiteral("a.htm"), "(ab");
    f.boxes(find, replace);
    QuestionScript s;
    // One answer is enough: the refusal takes the place of the confirming question, and
    // askedTexts() must hold nothing else.
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(s.askedTexts(), QStringList{refusal});
    QCOMPARE(f.form->Command1->text(), QStringLiteral("&Find/Replace"));
    QVERIFY(!f.form->cmdUndo->isEnabled());
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("(ab"));
    QCOMPARE(f.log(), QByteArray());
}

// A match of length zero moves the search one character on (past what was put in its
// place); non-empty matches follow the design's rule as plain text does.
void TestSearchOptions::emptyMatchesAdvanceAndEnd_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("safe");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<int>("count");
    // In "abc" the pattern matches nothing at four places: before a, b and c, and at the end. The
    // end counts too, hence the last dash and the count of 4.
    QTest::newRow("between every character") << "x*" << "-" << false << QByteArray("abc") << QByteArray("-a-b-c-") << 4;
    QTest::newRow("safe mode counts the same") << "x*" << "-" << true << QByteArray("abc") << QByteArray("abc") << 4;
    // Match and replacement are both empty, so the text never changes and the forced step of one
    // character is what ends the loop: two characters give three places.
    QTest::newRow("deleting nothing") << "x*" << "" << false << QByteArray("ab") << QByteArray("ab") << 3;
    // Lines start at offsets 0 and 3. The end of the text, behind the last line break, is not a
    // line start, so the count is 2 and not 3.
    QTest::newRow("line starts of CR LF lines") << "^" << "> " << false << QByteArray("a\r\nb\r\n")
                                                << QByteArray("> a\r\n> b\r\n") << 2;
    // A regular expression goes on at the end of what a hit became, as perl's s///g does
    // (plain text keeps the designed step past it: tst_findreplacecore's steps).
    QTest::newRow("adjacent hits, as perl replaces them")
        << "ab" << "xy" << false << QByteArray("abab") << QByteArray("xyxy") << 2;
}

void TestSearchOptions::emptyMatchesAdvanceAndEnd()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, safe);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(int, count);
    Fixture f;
    choose(f, true);
    // trigger() flips the menu item, so this relies on a new form starting with safe mode off.
    if (safe)
        f.form->mnuSafeMode->trigger();
    f.add(QStringLiteral("a.htm"), before);
    f.boxes(find, replace);
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), after);
    QCOMPARE(f.label(2), QStringLiteral("# Replacements made: %1").arg(count));
}

void TestSearchOptions::wholeWordsInARun()
{
    Fixture f;
    choose(f, false, true);
    // The underscore and the é count as parts of a word, so cat_1 and caté stay. The é takes two
    // bytes in the file, so word ends must be judged on decoded characters, not on bytes. "Cat,"
    // is a hit because case is ignored and a comma ends the word.
    f.add(QStringLiteral("a.htm"), "cat concat cat_1 Cat, caf\xC3\xA9 cat\xC3\xA9");
    f.boxes(QStringLiteral("cat"), QStringLiteral("dog"));
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("dog concat cat_1 dog, caf\xC3\xA9 cat\xC3\xA9"));
}

// Left alone means unread: no prompt, no write, no count; the log says why.
void TestSearchOptions::binaryFilesAreLeftAlone_data()
{
    QTest::addColumn<bool>("skipBinary");
    QTest::newRow("skipped") << true;
    QTest::newRow("off: as designed") << false;
}

void TestSearchOptions::binaryFilesAreLeftAlone()
{
    QFETCH(bool, skipBinary);
    Fixture f;
    choose(f, false, false, skipBinary);
    const QString binary = f.add(QStringLiteral("logo.png"), kBinary);
    const QString page = f.add(QStringLiteral("a.htm"), "cat");
    // An old modification time shows up a rewrite with the same bytes, which comparing the content
    // would miss.
    const QDateTime longAgo(QDate(2020, 1, 1), QTime(0, 0));
    {
        // setFileTime needs an open file; the block closes it again before the run starts.
        QFile file(binary);
        QVERIFY(file.open(QIODevice::ReadWrite) && file.setFileTime(longAgo, QFileDevice::FileModificationTime));
    }
    f.boxes(QStringLiteral("cat"), QStringLiteral("dog"));
    QuestionScript s;
    answerAlways(s);
    s.answer(Answer::Ok);
    f.run();
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("dog"));
    if (!skipBinary) {
        QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 2"));
        QVERIFY(f.content(QStringLiteral("logo.png")).endsWith(" dog"));
        return;
    }
    QCOMPARE(f.content(QStringLiteral("logo.png")), kBinary);
    QCOMPARE(QFileInfo(binary).lastModified(), longAgo);
    QCOMPARE(f.label(4), QStringLiteral("# Files scanned: 1"));
    QCOMPARE(s.askedTexts().last(), QStringLiteral("Code found and 1 replacements have been done!"));
    // The offset counts from 0: six bytes stand before 0x1a. The CR and LF among them are not what
    // the record names. This record comes first in the log because the picture was added to the
    // list first.
    const QByteArray skipped =
        RunLog::skippedRecord(binary, QStringLiteral("binary file, the control byte 0x1a at offset 6"));
    QCOMPARE(f.log(), skipped + fileRecord(page, "cat", "dog") + LogRecords::replaced(1));
}

void TestSearchOptions::undoRefusesRegularExpressions()
{
    Fixture f;
    choose(f, true);
    // The page looks like the result of a run that turned "1" into "x1", yet the undo refuses
    // before its confirming question and leaves it alone.
    f.add(QStringLiteral("a.htm"), "x1");
    f.boxes(QStringLiteral("(\\d)"), QStringLiteral("x$1"));
    QuestionScript s;
    s.answer(Answer::Ok);
    f.undo();
    QCOMPARE(s.askedTexts(),
             QStringList{QStringLiteral("Undo puts plain text back: turn off Regular Expressions to undo a run.")});
    QCOMPARE(f.content(QStringLiteral("a.htm")), QByteArray("x1"));
}

void TestSearchOptions::optionsAreOffAndKeptBetweenStarts()
{
    // Declared outside the block below, so it outlives both forms. The first form is destroyed at
    // the end of that block, before the second is made, so the second can show just what was
    // stored.
    TestSupport::FreshProgram program;
    {
        auto form = TestSupport::makeForm1();
        SearchOptions &options = *form->searchOptions;
        // Nothing is left out at first, although the Exclude window already has patterns to offer.
        QCOMPARE(options.walkOptions().leavesOutAnything(), false);
        const RunSearchOptions run = options.runOptions();
        QVERIFY(!run.regex && !run.wholeWords && !run.skipBinary && !run.preserveCase);
        options.item(&RunSearchOptions::regex)->trigger();
        options.item(&RunSearchOptions::skipBinary)->trigger();
        options.item(&RunSearchOptions::preserveCase)->trigger();
        // The Exclude window offers the usual folders first; OK puts them in force.
        QString offered;
        QuestionScript s;
        // The handler is set up before mnuExclude is triggered, because the dialog is answered
        // during that call. It reads the offered text before overwriting it.
        s.answerDialog([&](QDialog *d) {
            auto *line = d->findChild<QLineEdit *>(QStringLiteral("Text1"));
            offered = line->text();
            line->setText(QStringLiteral("node_modules; old/"));
            d->findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
            d->findChild<QPushButton *>(QStringLiteral("Command1(0)"))->click();
        });
        options.mnuExclude->trigger();
        QCOMPARE(offered, QStringLiteral(".git;.svn;.hg;node_modules;*.min.js"));
    }
    auto form = TestSupport::makeForm1();
    const SearchOptions &options = *form->searchOptions;
    QVERIFY(options.item(&RunSearchOptions::regex)->isChecked());
    QVERIFY(!options.item(&RunSearchOptions::wholeWords)->isChecked());
    QVERIFY(options.item(&RunSearchOptions::skipBinary)->isChecked());
    QVERIFY(options.runOptions().preserveCase);
    const WalkOptions walk = options.walkOptions();
    // The patterns come back exactly as typed, with the space and the trailing slash.
    QCOMPARE(walk.excludePatterns, QStringLiteral("node_modules; old/"));
    QVERIFY(walk.gitIgnore);
    // The one menu item for binary files feeds both the run options and the walk options.
    QVERIFY(walk.skipBinary);
    // Preserve Case is for searches that ignore case: Match Case greys it out, keeping it.
    QVERIFY(options.item(&RunSearchOptions::preserveCase)->isEnabled());
    form->Check1->setChecked(true);
    QVERIFY(!options.item(&RunSearchOptions::preserveCase)->isEnabled() && options.item(&RunSearchOptions::preserveCase)->isChecked());
    // The menu item and Check1 stand for the same setting: flipping the item here takes back the
    // tick set through the box, and Preserve Case can be used again.
    form->mnuCaseSens->trigger();
    QVERIFY(options.item(&RunSearchOptions::preserveCase)->isEnabled());
    // The design's own options start as designed all the same.
    QVERIFY(!form->mnuCaseSens->isChecked());
    QVERIFY(form->mnuReplaceMode->isChecked());
}

// QTEST_MAIN sets up a QApplication, which the widgets need. The moc include after it is required
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestSearchOptions)
#include "tst_searchoptions.moc"

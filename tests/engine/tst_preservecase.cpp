// Preserve Case: each hit's way of being written carried over to its replacement, in
// whole runs without a window, and the written forms of a Find text of several words.
#include "FakeRunHost.h"
#include "LogRecords.h"

#include <QTest>

// The rows of runs() go through complete runs and compare the page before and after. The other two
// tests follow what a user sees of a carried-over case, in the prompt and the log, and the way
// back through Undo.
class TestPreserveCase : public QObject
{
    Q_OBJECT
private slots:
    void runs_data();
    void runs();
    void logAndPromptSayWhatTheHitBecame();
    void undoCarriesCaseBack();
};

namespace {
// Options of one row, all off by default. Rows fill them by position as regex, wholeWords,
// matchCase, so reordering the fields would silently change what the rows test.
struct Case
{
    bool regex = false;
    bool wholeWords = false;
    bool matchCase = false;
};
} // namespace
// Needed to use Case as a column type. It stands outside the unnamed namespace because the macro
// specializes a Qt template.
Q_DECLARE_METATYPE(Case)

void TestPreserveCase::runs_data()
{
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<Case>("options");
    const Case plain;
    // "fOO" is neither lower case, capitalized nor upper case, so it gets the replacement as
    // typed.
    QTest::newRow("one word") << "foo" << "bar" << QByteArray("foo Foo FOO fOO") << QByteArray("bar Bar BAR bar")
                              << plain;
    // The case typed in the boxes does not decide the result: "foo" still gives "bar", though BAR
    // was typed.
    QTest::newRow("one word, typed in upper case")
        << "FOO" << "BAR" << QByteArray("foo, Foo, FOO") << QByteArray("bar, Bar, BAR") << plain;
    // "A" could be read as capitalized or as all upper case. Capitalized wins, giving "The" and
    // not "THE".
    QTest::newRow("a one-letter hit reads as capitalized") << "a" << "the" << QByteArray("A a") << QByteArray("The the")
                                                           << plain;
    QTest::newRow("several words in each written style")
        << "old name" << "new title"
        << QByteArray("old name|Old name|OLD NAME|Old Name|old_name|OLD_NAME|old-name|oldName|OldName")
        << QByteArray("new title|New title|NEW TITLE|New Title|new_title|NEW_TITLE|new-title|newTitle|NewTitle")
        << plain;
    // Both boxes are split into words, at a capital or at a separator, so "oldName" also finds
    // "OLD-NAME", and the underscore typed in "new_title" gives way to the separator of the hit.
    QTest::newRow("several words found from any written form")
        << "oldName" << "new_title" << QByteArray("old name, OLD-NAME, OldName")
        << QByteArray("new title, NEW-TITLE, NewTitle") << plain;
    // Neither a missing separator nor a doubled space is accepted between the words, so the page
    // stays unchanged.
    QTest::newRow("no step between the words: not a form of them")
        << "old name" << "new title" << QByteArray("oldname OLDNAME old  name") << QByteArray("oldname OLDNAME old  name")
        << plain;
    QTest::newRow("mixed separators are no form") << "big old name" << "x" << QByteArray("big_old-name")
                                                  << QByteArray("big_old-name") << plain;
    // Only "oLD nAME" falls back to the typed text. "old Name" keeps its small first word and
    // capital second word and gives "new Title".
    QTest::newRow("several words in no single style keep the text as typed")
        << "old name" << "new title" << QByteArray("old Name, oLD nAME") << QByteArray("new Title, new title") << plain;
    QTest::newRow("three words, one separator throughout")
        << "my old name" << "a new title" << QByteArray("MY_OLD_NAME myOldName")
        << QByteArray("A_NEW_TITLE aNewTitle") << plain;
    // With one word left there is nothing to join, so the separator disappears and only the case
    // is carried over.
    QTest::newRow("several words into one") << "old name" << "title" << QByteArray("OldName OLD_NAME old-name")
                                            << QByteArray("Title TITLE title") << plain;
    // A capitalized single word capitalizes just the first of the new words: "New title", not "New
    // Title".
    QTest::newRow("one word into several") << "name" << "new title" << QByteArray("Name NAME name")
                                           << QByteArray("New title NEW TITLE new title") << plain;
    QTest::newRow("hits next to each other") << "foo" << "bar" << QByteArray("foo,Foo,FOO") << QByteArray("bar,Bar,BAR")
                                             << plain;
    // The hyphen and the space between hits must not be taken for separators inside a hit,
    // although both can be just that.
    QTest::newRow("several-word hits next to each other")
        << "old name" << "new title" << QByteArray("oldName-OLD_NAME Old Name") << QByteArray("newTitle-NEW_TITLE New Title")
        << plain;
    QTest::newRow("a camel hit inside a longer name") << "old name" << "new title" << QByteArray("myOldName")
                                                      << QByteArray("myNewTitle") << plain;
    // "STRAßE" counts as upper case although its ß looks like a small letter.
    QTest::newRow("ß has no upper case of its own") << "straße" << "weg" << QByteArray("straße Straße STRAßE")
                                                     << QByteArray("weg Weg WEG") << plain;
    // Upper case turns ß into SS, so the replacement grows from 6 to 7 letters.
    QTest::newRow("into ß") << "weg" << "straße" << QByteArray("weg Weg WEG") << QByteArray("straße Straße STRASSE")
                            << plain;
    QTest::newRow("İstanbul") << "İstanbul" << "ankara" << QByteArray("İstanbul İSTANBUL")
                              << QByteArray("Ankara ANKARA") << plain;
    QTest::newRow("into istanbul") << "ankara" << "istanbul" << QByteArray("ankara Ankara ANKARA")
                                   << QByteArray("istanbul Istanbul ISTANBUL") << plain;
    // The bytes C9 and E9 are É and é in Latin-1. "CAF\xC9" is seen as upper case only if the page
    // is decoded that way.
    QTest::newRow("latin-1 page") << "caf\u00e9" << "bar" << QByteArray("CAF\xC9 Caf\xE9") << QByteArray("BAR Bar")
                                  << plain;
    // "myOldName" stays as it is here, while the same name is changed in the camel row above,
    // where whole words are off.
    QTest::newRow("whole words with several words")
        << "old name" << "new title" << QByteArray("oldName myOldName old_names") << QByteArray("newTitle myOldName old_names")
        << Case{false, true, false};
    // The group is filled in first and the case applied after: for "FOO" the text "bOOr" becomes
    // "BOOR". "fOo" has no style, so its "bOor" stays as the group left it.
    QTest::newRow("regex: the whole match as one word")
        << "f(o+)" << "b$1r" << QByteArray("foo Foo FOO fOo") << QByteArray("boor Boor BOOR bOor")
        << Case{true, false, false};
    // A pattern is not split into words. "Old_Name" as a single word has no style and gets the
    // typed text, and the underscore is not carried over.
    QTest::newRow("regex: several words count as one")
        << "old.name" << "new title" << QByteArray("Old_Name OLD_NAME Old_name")
        << QByteArray("new title NEW TITLE New title") << Case{true, false, false};
    // Preserve Case is on here as well, but "Foo" is no hit when case must match.
    QTest::newRow("match case on: no carry-over") << "foo" << "bar" << QByteArray("Foo foo") << QByteArray("Foo bar")
                                                  << Case{false, false, true};
}

void TestPreserveCase::runs()
{
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(Case, options);
    CoreRun c;
    c.add(QStringLiteral("a.htm"), before);
    c.host.find = find;
    c.host.replace = replace;
    c.host.matchCase = options.matchCase;
    c.host.options.regex = options.regex;
    c.host.options.wholeWords = options.wholeWords;
    c.host.options.preserveCase = true;
    // A single scripted answer serves every hit of a row; the first row alone has four.
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.content(QStringLiteral("a.htm")), after);
}

void TestPreserveCase::logAndPromptSayWhatTheHitBecame()
{
    CoreRun c;
    const QString page = c.add(QStringLiteral("a.htm"), "x OLD_NAME");
    c.host.find = QStringLiteral("old name");
    c.host.replace = QStringLiteral("new title");
    c.host.options.preserveCase = true;
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.host.selections, QStringList{QStringLiteral("OLD_NAME")});
    // "x" and the space come first, so the hit is at position 3. The file record keeps the texts
    // as typed in the boxes, while the hit's record names what was really written.
    QCOMPARE(c.log(), RunLog::fileRecord(page, QStringLiteral("old name"), QStringLiteral("new title"))
                          + LogRecords::replaced(3, QStringLiteral("NEW_TITLE")));
}

void TestPreserveCase::undoCarriesCaseBack()
{
    CoreRun c;
    c.add(QStringLiteral("a.htm"), "newTitle NEW TITLE new_title");
    c.host.find = QStringLiteral("old name");
    c.host.replace = QStringLiteral("new title");
    c.host.options.preserveCase = true;
    // No find/replace press came before, so the compare mode that Undo works with is set by hand.
    c.host.record.compareMode = Qt::CaseInsensitive;
    c.host.answers = QStringLiteral("a");
    // Undo swaps the boxes' roles: it looks for the forms of "new title" and writes "old name" in
    // the style of each hit, so "new_title" becomes "old_name".
    c.run.pressUndo();
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("oldName OLD NAME old_name"));
}

QTEST_GUILESS_MAIN(TestPreserveCase)
#include "tst_preservecase.moc"

// Replace sets: the set file (its escapes, and its refusals with the line), and whole
// runs of a set without a window: each pair applied in order to each file's text as the
// pair before left it, each file read and written once, the question naming the pair,
// the log, the history and the undo.
#include "FakeRunHost.h"
#include "LogRecords.h"

#include "engine/ReplaceSet.h"

#include <QTest>

namespace {

// The fake host with a set on the run, counting reads and noting each question's pair.
class SetHost : public FakeRunHost
{
public:
    std::optional<ReplaceSet> set;
    QStringList pairsAsked; // the pair's caption at each question
    int reads = 0;
    bool reviews = false; // Review Before Writing
    bool reviewsBeforeWriting() const override { return reviews; }
    const ReplaceSet *replaceSet() const override { return set ? &*set : nullptr; }
    void setPromptPair(const QString &caption) override { m_pair = caption; }
    ReadResult readEntryFile(const QString &path, qint64 sizeLimit) override
    {
        ++reads;
        return FakeRunHost::readEntryFile(path, sizeLimit);
    }
    bool askConfirmation() override
    {
        pairsAsked << m_pair;
        return FakeRunHost::askConfirmation();
    }

private:
    QString m_pair;
};

struct SetRun
{
    QTemporaryDir programFolder;
    QTemporaryDir files;
    SetHost host;
    FindReplaceRun run{host};
    SetRun()
    {
        AppFolder::setOverride(programFolder.path());
        WriteJournal::setFolder(programFolder.filePath(QStringLiteral("journal")));
        RunHistory::setFolder(programFolder.filePath(QStringLiteral("history")));
    }
    ~SetRun() { AppFolder::setOverride(QString()); }
    QString add(const QString &name, const QByteArray &bytes)
    {
        QString path = files.filePath(name);
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        host.entries << path;
        return path;
    }
    QByteArray content(const QString &name) const { return CoreRun::contentOf(files.filePath(name)); }
};

ReplaceSet setOf(std::initializer_list<ReplacePair> pairs)
{
    return ReplaceSet{QStringLiteral("site.set"), pairs};
}

} // namespace

Q_DECLARE_METATYPE(ReplaceSet)

class TestReplaceSet : public QObject
{
    Q_OBJECT
private slots:
    void fileIsRead_data();
    void fileIsRead();
    void fileIsRefusedWithTheLine_data();
    void fileIsRefusedWithTheLine();
    void fileIsWrittenAsItIsRead();
    void pairsApplyInOrder_data();
    void pairsApplyInOrder();
    void questionNamesThePair();
    void logGivesEachPairsTexts();
    void unusablePairIsRefusedBeforeTheQuestion();
    void historyKeepsOneRunAndTakesItBack();
    void undoRefusesASet();
    void reviewRefusesASet();
};

void TestReplaceSet::fileIsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<ReplaceSet>("set");
    QTest::newRow("pairs in order") << QByteArray("old\tnew\nnew\tnewer\n") << setOf({{"old", "new"}, {"new", "newer"}});
    QTest::newRow("comments, blank lines, CR LF, no last line break")
        << QByteArray("# the site's set\r\n\r\n  \r\na\tb\r\n#c\td\r\ne\tf") << setOf({{"a", "b"}, {"e", "f"}});
    QTest::newRow("escapes") << QByteArray("a\\tb\tc\\\\d\nline\\none\tx\\ry\n\\#tag\t#tag\n")
                             << setOf({{"a\tb", "c\\d"}, {"line\r\none", "x\ry"}, {"#tag", "#tag"}});
    QTest::newRow("an empty Replace text deletes") << QByteArray("gone\t\n") << setOf({{"gone", ""}});
    QTest::newRow("UTF-8 with a BOM") << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\tsummer\n")
                                      << setOf({{QStringLiteral("\u00e9t\u00e9"), "summer"}});
}

void TestReplaceSet::fileIsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(ReplaceSet, set);
    const ReplaceSetFile::Read read = ReplaceSetFile::parse(file, QStringLiteral("site.set"));
    QVERIFY2(read.set, qPrintable(read.error));
    QCOMPARE(read.set->pairs, set.pairs);
    QCOMPARE(read.set->name, QStringLiteral("site.set"));
}

void TestReplaceSet::fileIsRefusedWithTheLine_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error");
    QTest::newRow("no tab") << QByteArray("a\tb\n\nold new\n") << "site.set:3: no tab between the Find and the Replace text";
    QTest::newRow("two tabs") << QByteArray("a\tb\tc\n") << "site.set:1: more than one tab (write a tab in a text as \\t)";
    QTest::newRow("an unknown escape") << QByteArray("# x\na\\x\tb\n")
                                       << "site.set:2: unknown escape \\x (\\t, \\n, \\r, \\\\ and \\# are known)";
    QTest::newRow("a backslash at the end") << QByteArray("a\tb\\\n")
                                            << "site.set:1: a backslash at the end of a text (write \\\\ for one)";
    QTest::newRow("an empty Find text") << QByteArray("a\tb\n\tb\n") << "site.set:2: the Find text is empty";
    QTest::newRow("not UTF-8") << QByteArray("a\tb\ncaf\xE9\tx\n") << "site.set:2: not UTF-8 text";
    QTest::newRow("no pairs") << QByteArray("# nothing\n\n")
                              << "site.set: no pairs (one a line: the Find text, a tab, the Replace text)";
}

void TestReplaceSet::fileIsRefusedWithTheLine()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    const ReplaceSetFile::Read read = ReplaceSetFile::parse(file, QStringLiteral("site.set"));
    QVERIFY(!read.set);
    QCOMPARE(read.error, error);
}

// What Save As writes reads back as the same pairs, whatever the texts hold.
void TestReplaceSet::fileIsWrittenAsItIsRead()
{
    const ReplaceSet set = setOf({{"#start", "a\tb"}, {"back\\slash", "two\r\nlines"}, {"lone\rcr", ""}, {" x ", "#"}});
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("round.set"));
    QVERIFY(ReplaceSetFile::write(path, set).ok());
    const ReplaceSetFile::Read read = ReplaceSetFile::read(path);
    QVERIFY2(read.set, qPrintable(read.error));
    QCOMPARE(read.set->pairs, set.pairs);
    QCOMPARE(read.set->name, QStringLiteral("round.set"));
    QCOMPARE(ReplaceSetFile::read(folder.filePath(QStringLiteral("none.set"))).error,
             QStringLiteral("none.set: cannot be read: no such file"));
}

void TestReplaceSet::pairsApplyInOrder_data()
{
    QTest::addColumn<ReplaceSet>("set");
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::addColumn<bool>("preserveCase");
    QTest::newRow("each pair sees what the one before wrote")
        << setOf({{"a", "b"}, {"b", "c"}}) << QByteArray("a b c") << QByteArray("c c c") << false;
    QTest::newRow("the other way round") << setOf({{"b", "c"}, {"a", "b"}}) << QByteArray("a b c")
                                         << QByteArray("b c c") << false;
    QTest::newRow("a swap through a third text")
        << setOf({{"cat", "\x01"}, {"dog", "cat"}, {"\x01", "dog"}}) << QByteArray("cat dog") << QByteArray("dog cat")
        << false;
    QTest::newRow("a line break in a pair, in an LF page")
        << setOf({{"<br>\r\n", "<br />\r\n"}}) << QByteArray("a<br>\nb<br>\n") << QByteArray("a<br />\nb<br />\n")
        << false;
    QTest::newRow("a latin-1 page") << setOf({{QStringLiteral("\u00e9"), "e"}, {"e", "E"}})
                                    << QByteArray("caf\xE9 \xFF") << QByteArray("cafE \xFF") << false;
    QTest::newRow("the search options hold for every pair")
        << setOf({{"old name", "new title"}, {"foo", "bar"}}) << QByteArray("OldName FOO")
        << QByteArray("NewTitle BAR") << true;
}

// Always Change at the first hit holds for every pair of every file.
void TestReplaceSet::pairsApplyInOrder()
{
    QFETCH(ReplaceSet, set);
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    QFETCH(bool, preserveCase);
    SetRun c;
    c.add(QStringLiteral("one.htm"), before);
    c.add(QStringLiteral("two.htm"), before);
    c.host.set = set;
    c.host.options.preserveCase = preserveCase;
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.content(QStringLiteral("one.htm")), after);
    QCOMPARE(c.content(QStringLiteral("two.htm")), after);
    QCOMPARE(c.host.asked.count(QStringLiteral("Form3")), 1);
    QCOMPARE(c.host.reads, 2);
    // Written once each: one record a file in the run's history.
    const std::vector<RunHistory::Run> runs = RunHistory::runs();
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs.front().files.size(), size_t(2));
}

void TestReplaceSet::questionNamesThePair()
{
    SetRun c;
    c.add(QStringLiteral("a.htm"), "x y x");
    c.host.set = setOf({{"x", "y"}, {"y", "z"}});
    // x: Change, again Change; x: Change; y: Skip, again Skip; y: Always Change.
    c.host.answers = QStringLiteral("cccssa");
    c.run.pressFindReplace();
    QCOMPARE(c.host.pairsAsked, (QStringList{"1 of 2: x \u2192 y", "1 of 2: x \u2192 y", "1 of 2: x \u2192 y",
                                             "2 of 2: y \u2192 z", "2 of 2: y \u2192 z", "2 of 2: y \u2192 z"}));
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("y z z"));
}

// Each pair's texts come before its hits, in the log's own lines.
void TestReplaceSet::logGivesEachPairsTexts()
{
    SetRun c;
    const QString page = c.add(QStringLiteral("a.htm"), "a b");
    const QString none = c.add(QStringLiteral("b.htm"), "nothing");
    c.host.set = setOf({{"a", "b"}, {"zz", "y"}, {"b", "c"}});
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("c c"));
    QCOMPARE(CoreRun::contentOf(RunLog::path()),
             RunLog::fileLines(page) + RunLog::textLines(QStringLiteral("a"), QStringLiteral("b"))
                 + LogRecords::replaced(1) + RunLog::textLines(QStringLiteral("b"), QStringLiteral("c"))
                 + LogRecords::replaced(1) + LogRecords::replaced(3) + RunLog::fileLines(none));
}

void TestReplaceSet::unusablePairIsRefusedBeforeTheQuestion()
{
    SetRun c;
    c.add(QStringLiteral("a.htm"), "a (b");
    c.host.set = setOf({{"a", "b"}, {"(b", "c"}});
    c.host.options.regex = true;
    c.run.pressFindReplace();
    QCOMPARE(c.host.asked,
             QStringList{"The set's pair 2 of 2: (b \u2192 c cannot be used. The Find text is not a valid regular "
                         "expression: missing closing parenthesis (at position 3)."});
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("a (b"));
}

void TestReplaceSet::historyKeepsOneRunAndTakesItBack()
{
    SetRun c;
    const QByteArray before("<b>old</b> <i>older</i>");
    c.add(QStringLiteral("a.htm"), before);
    c.host.set = setOf({{"<b>", "<strong>"}, {"</b>", "</strong>"}, {"old", "new"}});
    c.host.answers = QStringLiteral("a");
    c.run.pressFindReplace();
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("<strong>new</strong> <i>newer</i>"));
    const std::vector<RunHistory::Run> runs = RunHistory::runs();
    QCOMPARE(runs.size(), size_t(1));
    QCOMPARE(runs.front().find, QStringLiteral("(set: site.set, 3 pairs)"));
    QCOMPARE(runs.front().replacements(), qint64(4));
    QVERIFY(RunHistory::takeBack(runs.front()).allTakenBack());
    QCOMPARE(c.content(QStringLiteral("a.htm")), before);
}

void TestReplaceSet::undoRefusesASet()
{
    SetRun c;
    c.add(QStringLiteral("a.htm"), "b");
    c.host.set = setOf({{"a", "b"}});
    c.host.answers = QStringLiteral("a");
    c.run.pressUndo();
    QCOMPARE(c.host.asked, QStringList{"Undo cannot take back a replace set: choose Clear Set first, or take the run "
                                       "back from the Run History."});
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("b"));
}

// The review matches hits by their place in the page as read, which a later pair's hits
// do not have: it refuses the set before the question, and nothing is read.
void TestReplaceSet::reviewRefusesASet()
{
    SetRun c;
    c.add(QStringLiteral("a.htm"), "a");
    c.host.set = setOf({{"a", "b"}});
    c.host.reviews = true;
    c.run.pressFindReplace();
    QCOMPARE(c.host.asked, QStringList{"Review Before Writing does not take a replace set: choose Clear Set or turn "
                                       "the review off."});
    QCOMPARE(c.host.reads, 0);
    QVERIFY(!c.host.stopCaption);
    QCOMPARE(c.content(QStringLiteral("a.htm")), QByteArray("a"));
}

QTEST_GUILESS_MAIN(TestReplaceSet)
#include "tst_replaceset.moc"

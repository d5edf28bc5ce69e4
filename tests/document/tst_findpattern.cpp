// What a search looks for: regular expressions checked against perl on the same text,
// templates, compile errors, whole words, and how they meet the run's document.
#include "document/FindPattern.h"
#include "document/FindText.h"
#include "document/RunDocument.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {
// Perl's first match at or after an offset, with every group (null: took no part), for
// a list of cases on stdin; ^ and $ at every line and Unicode rules, as FindPattern.
const char kPerlMatcher[] = R"PERL(
use strict; use feature 'unicode_strings'; use JSON::PP;
local $/; my $cases = JSON::PP->new->utf8->decode(<STDIN>);
my @out;
for my $c (@$cases) {
    my $p = $c->{pattern};
    my $re = eval { $c->{icase} ? qr/$p/mui : qr/$p/mu };
    if (!defined $re) { push @out, { error => 1 }; next; }
    my $s = $c->{subject};
    pos($s) = $c->{from};
    if ($s =~ /$re/g) {
        my @groups = map { defined $-[$_] ? substr($s, $-[$_], $+[$_] - $-[$_]) : undef } 1 .. $#+;
        push @out, { start => $-[0], end => $+[0], groups => \@groups };
    } else {
        push @out, { start => -1 };
    }
}
print JSON::PP->new->utf8->canonical->encode(\@out);
)PERL";

// One question put to the perl script. askPerl writes these fields under the JSON keys the script
// reads, so a field added here needs a key there and a use in the script.
struct PerlCase
{
    QString pattern;
    QString subject;
    // An offset in UTF-16 units for FindPattern, but in characters for perl's pos(). The two agree
    // as long as the subject holds no character beyond the BMP, which is true of the rows here.
    int from;
    bool icase;
};

// Perl's answers for the cases, in order; an empty array when perl is missing.
QJsonArray askPerl(const QList<PerlCase> &cases)
{
    const QString perl = QStandardPaths::findExecutable(QStringLiteral("perl"));
    if (perl.isEmpty())
        return {};
    QJsonArray input;
    for (const PerlCase &c : cases)
        input.append(QJsonObject{{"pattern", c.pattern}, {"subject", c.subject}, {"from", c.from}, {"icase", c.icase}});
    QProcess process;
    process.start(perl, {QStringLiteral("-e"), QString::fromUtf8(kPerlMatcher)});
    if (!process.waitForStarted(10000))
        return {};
    process.write(QJsonDocument(input).toJson(QJsonDocument::Compact));
    // The script reads its input up to the end before it decodes anything. Without closing the
    // channel it would wait for more and run into the timeout below.
    process.closeWriteChannel();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished(5000);
        return {};
    }
    // If perl stops early, for instance because JSON::PP is not installed, its output is no JSON
    // document and the array is empty, just as when perl is missing. Callers therefore need one
    // check for both.
    return QJsonDocument::fromJson(process.readAllStandardOutput()).array();
}

// Every hit from the start on, each search beginning just behind the last hit (one
// further after an empty one), as "start+length".
QStringList allHits(const QString &text, const QString &pattern, FindOptions options)
{
    FindPattern find(pattern, options);
    QStringList hits;
    // The loop ends when a search finds nothing. After an empty hit at the end of the text the
    // next search starts one past that end, and it has to come back without a hit for the loop to
    // stop.
    for (qsizetype from = 0;;) {
        const FindPattern::Hit hit = find.find(text, from);
        if (!hit.found())
            return hits;
        hits << QStringLiteral("%1+%2").arg(hit.start).arg(hit.length);
        // A hit "2+1" makes the next search start at 3. An empty hit at 2 does so too, since
        // starting at 2 again would find the same hit for ever.
        from = hit.start + qMax<qsizetype>(hit.length, 1);
    }
}
} // namespace

// Qt Test calls the private slots as tests, and a slot named after a test with _data appended is
// run before it to fill its table. The test body then runs once for each row, so both names must
// stay in step.
class TestFindPattern : public QObject
{
    Q_OBJECT
private slots:
    void matchesAsPerlDoes_data();
    void matchesAsPerlDoes();
    void lineEndsOfEveryStyle_data();
    void lineEndsOfEveryStyle();
    void invalidPatternIsRefusedWithTheLibrarysMessage_data();
    void invalidPatternIsRefusedWithTheLibrarysMessage();
    void templateExpands_data();
    void templateExpands();
    void templateNamingMissingGroupIsRefused_data();
    void templateNamingMissingGroupIsRefused();
    void wholeWords_data();
    void wholeWords();
    void documentSearchFollowsReplacements();
};

void TestFindPattern::matchesAsPerlDoes_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<int>("from");
    QTest::addColumn<bool>("icase");
    // Two lines of 22 characters each, line ends counted. The second line starts at 22, and the
    // text ends at 44.
    const QString page = QStringLiteral("<a href=\"x.htm\">X</a>\n<a href='y.htm'>Y</a>\n");
    QTest::newRow("captures") << R"(href="([^"]+)\.htm")" << page << 0 << false;
    // Starting at 20, on the last character of the first link, leaves the second link to match.
    // Its single quotes take the second alternative, so group 1 takes no part and group 2 is
    // y.htm.
    QTest::newRow("alternation of groups") << R"re(href=(?:"([^"]*)"|'([^']*)'))re" << page << 20 << false;
    QTest::newRow("named group") << R"((?<tag>\w+)>(?<body>[^<]*)<)" << page << 0 << false;
    QTest::newRow("group that took no part") << "(a)|(b)" << "xxb" << 0 << false;
    QTest::newRow("line start after offset") << "^<a" << page << 1 << false;
    QTest::newRow("line end") << "a>$" << page << 0 << false;
    QTest::newRow("start of text only") << R"(\A<a)" << page << 1 << false;
    QTest::newRow("end of text") << R"(>\n\z)" << page << 0 << false;
    QTest::newRow("dot stops at line end") << "X.*" << page << 0 << false;
    QTest::newRow("dot with s flag") << "(?s)X.*?Y" << page << 0 << false;
    QTest::newRow("greedy") << "<.+>" << page << 0 << false;
    QTest::newRow("lazy") << "<.+?>" << page << 0 << false;
    QTest::newRow("empty match at start") << "x*" << "abc" << 0 << false;
    QTest::newRow("empty match at end") << "$" << "abc" << 1 << false;
    // The b at 1 follows an a, so there is no boundary although the search starts there; the hit
    // is at 3. What stands before the offset still counts, as in the next row.
    QTest::newRow("word boundary at offset") << R"(\bb)" << "ab b" << 1 << false;
    QTest::newRow("lookbehind sees before offset") << "(?<=a)b" << "ab" << 1 << false;
    QTest::newRow("lookahead") << R"(\w+(?=\.htm))" << page << 0 << false;
    QTest::newRow("backreference") << R"((['"]).*?\1)" << page << 0 << false;
    QTest::newRow("unicode word") << R"(\w+)" << QStringLiteral(" \u00e9t\u00e9 ") << 0 << false;
    QTest::newRow("unicode digit") << R"(\d+)" << QStringLiteral("x\u0663\u0664y") << 0 << false;
    QTest::newRow("case folded latin") << QStringLiteral("\u00e9T\u00c9") << QStringLiteral("x\u00c9t\u00e9") << 0 << true;
    QTest::newRow("case folded greek") << QStringLiteral("\u03c3") << QStringLiteral("\u03a3") << 0 << true;
    QTest::newRow("case counts") << "abc" << "ABC abc" << 0 << false;
    QTest::newRow("no match") << "zz" << page << 0 << false;
    QTest::newRow("quantifier range") << "a{2,3}" << "aaaa" << 0 << false;
}

void TestFindPattern::matchesAsPerlDoes()
{
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(int, from);
    QFETCH(bool, icase);
    const QJsonArray perl = askPerl({{pattern, subject, from, icase}});
    if (perl.isEmpty())
        QSKIP("perl with JSON::PP is needed to compare with");
    const QJsonObject expected = perl.at(0).toObject();
    QVERIFY2(!expected.contains("error"), "perl refuses the pattern");

    // The options are, in order, regular expression, whole words and ignoring case.
    FindPattern find(pattern, FindOptions{true, false, icase});
    QVERIFY2(find.isValid(), qPrintable(find.errorMessage()));
    const FindPattern::Hit hit = find.find(subject, from);
    // For no match the script answers -1, so this line also checks that a failed search reports
    // start -1. Only then are the end and the groups left out of the comparison.
    QCOMPARE(hit.start, qsizetype(expected.value("start").toInt()));
    if (!hit.found())
        return;
    QCOMPARE(hit.start + hit.length, qsizetype(expected.value("end").toInt()));
    const QJsonArray groups = expected.value("groups").toArray();
    // The script lists groups from 1 on, so index 0 is group 1. The braces keep the digits
    // together: ${12} is group 12, while $12 would be group 1 followed by a 2.
    for (int g = 0; g < groups.size(); ++g) {
        const QString ours = find.expand(QStringLiteral("${%1}").arg(g + 1));
        QCOMPARE(ours, groups.at(g).toString()); // a group that took no part is empty
    }
}

// The design's pages end lines in CR LF: ^, $ and '.' treat it, a lone CR and LF alike.
void TestFindPattern::lineEndsOfEveryStyle_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("$ before CR LF") << "o$" << "foo\r\nbar\r\n" << QStringList{"2+1"};
    // CR is at 3 and LF at 4, so the new line starts at 5, behind the whole pair.
    QTest::newRow("^ after CR LF") << "^b" << "foo\r\nbar" << QStringList{"5+1"};
    QTest::newRow("dot leaves CR out") << "f.+" << "foo\r\n" << QStringList{"0+3"};
    QTest::newRow("lone CR ends a line") << "^b" << "a\rb" << QStringList{"2+1"};
    // With (*LF) at its start the pattern sets its own line end. The CR after the first foo is
    // then ordinary text, so its o at 2 is no hit and the o at 7 is.
    QTest::newRow("own verb wins") << "(*LF)o$" << "foo\r\nfoo\n" << QStringList{"7+1"};
}

void TestFindPattern::lineEndsOfEveryStyle()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(QStringList, hits);
    QCOMPARE(allHits(text, pattern, FindOptions{true, false, false}), hits);
}

// Messages are compared whole with the library's wording, and offsets count from 0 in the pattern.
// For "ab(c" the error shows only at the end, at 4; for "ab)c" it is the parenthesis itself, at 2.
void TestFindPattern::invalidPatternIsRefusedWithTheLibrarysMessage_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("offset");
    QTest::newRow("open group") << "ab(c" << "missing closing parenthesis" << 4;
    QTest::newRow("close group") << "ab)c" << "unmatched closing parenthesis" << 2;
    QTest::newRow("open class") << "x[ab" << "missing terminating ] for character class" << 4;
    QTest::newRow("nothing to repeat") << "*a" << "quantifier does not follow a repeatable item" << 0;
    QTest::newRow("range order") << "x[z-a]" << "range out of order in character class" << 4;
    QTest::newRow("trailing backslash") << "ab\\" << "\\ at end of pattern" << 3;
    QTest::newRow("unbounded lookbehind") << "(?<=a+)b" << "lookbehind assertion is not fixed length" << 0;
}

void TestFindPattern::invalidPatternIsRefusedWithTheLibrarysMessage()
{
    QFETCH(QString, pattern);
    QFETCH(QString, message);
    QFETCH(int, offset);
    FindPattern find(pattern, FindOptions{true, false, false});
    QVERIFY(!find.isValid());
    QCOMPARE(find.errorMessage(), message);
    QCOMPARE(find.errorOffset(), qsizetype(offset));
    QVERIFY(find.refusalText().contains(message));
    // refusalText counts positions from 1: offset 4 in "ab(c" reads as position 5.
    QVERIFY(find.refusalText().contains(QStringLiteral("position %1").arg(offset + 1)));
    QVERIFY(!find.find(QStringLiteral("abc"), 0).found());
    // Perl refuses them too; as plain text they are ordinary.
    const QJsonArray perl = askPerl({{pattern, QString(), 0, false}});
    if (!perl.isEmpty())
        QVERIFY(perl.at(0).toObject().contains("error"));
    QVERIFY(FindPattern(pattern, FindOptions{}).isValid());
}

// The expected texts are what perl's s/// gives with the same template written in
// perl ($$ as \$, ${name} as $+{name}).
void TestFindPattern::templateExpands_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("subject");
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<QString>("expected");
    QTest::newRow("groups swapped") << R"((\w+)@(\w+))" << "joe@example" << "$2 at $1" << "example at joe";
    // Read from the left, $$ gives a dollar sign and the 1 stays text; in $$$1 the first two give
    // a dollar sign and $1 gives a.
    QTest::newRow("dollar dollar") << "(a)" << "a" << "$$1 costs $$$1" << "$1 costs $a";
    QTest::newRow("braces before digit") << "(a)" << "a" << "${1}0" << "a0";
    // Without braces one digit is taken, so $10 is group 1 and then a 0, the same as the row above
    // spells with braces.
    QTest::newRow("one digit only") << "(a)" << "a" << "$10" << "a0";
    QTest::newRow("named") << "(?<word>b+)" << "abbc" << "<${word}>" << "<bb>";
    QTest::newRow("whole match") << "b+" << "abbc" << "[${0}]" << "[bb]";
    QTest::newRow("group that took no part") << "(a)|(b)" << "b" << "[$1|$2]" << "[|b]";
    // A dollar sign that starts no reference is copied as it stands: before a blank, before a bare
    // name, before an unclosed brace and at the end.
    QTest::newRow("lone dollars stay") << "a" << "a" << "$ $x ${ $" << "$ $x ${ $";
    QTest::newRow("plain backslashes stay") << "(a)" << "a" << R"(\1\n)" << R"(\1\n)";
}

void TestFindPattern::templateExpands()
{
    QFETCH(QString, pattern);
    QFETCH(QString, subject);
    QFETCH(QString, replaceText);
    QFETCH(QString, expected);
    FindPattern find(pattern, FindOptions{true, false, false});
    // expand takes its groups from the last hit, so the search has to come first.
    QVERIFY(find.find(subject, 0).found());
    QCOMPARE(find.templateError(replaceText), QString());
    QCOMPARE(find.expand(replaceText), expected);
    // Plain text takes the Replace text as it stands.
    FindPattern plain(subject, FindOptions{});
    QVERIFY(plain.find(subject, 0).found());
    QCOMPARE(plain.expand(replaceText), replaceText);
}

void TestFindPattern::templateNamingMissingGroupIsRefused_data()
{
    QTest::addColumn<QString>("replaceText");
    QTest::addColumn<QString>("named");
    QTest::newRow("number past the groups") << "$1 $3" << "group 3";
    QTest::newRow("braced number") << "${12}" << "group 12";
    QTest::newRow("unknown name") << "${nope}" << "\"nope\"";
}

void TestFindPattern::templateNamingMissingGroupIsRefused()
{
    QFETCH(QString, replaceText);
    QFETCH(QString, named);
    FindPattern find(QStringLiteral("(?<one>a)(b)"), FindOptions{true, false, false});
    // No search has run here: a template is judged by the pattern's groups alone.
    QVERIFY(find.templateError(replaceText).contains(named));
    // Group 1 may be given by number or by name, and $$9 is a dollar sign and a 9, not group 9, so
    // there is no error.
    QCOMPARE(find.templateError(QStringLiteral("$1$2${one}$$9")), QString());
    QCOMPARE(FindPattern(QStringLiteral("a"), FindOptions{}).templateError(replaceText), QString());
}

void TestFindPattern::wholeWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<bool>("icase");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("inside words") << "cat concat cat_x cat" << "cat" << false << false << QStringList{"0+3", "17+3"};
    QTest::newRow("text edges") << "cat" << "cat" << false << false << QStringList{"0+3"};
    QTest::newRow("punctuation") << "(cat), cat." << "cat" << false << false << QStringList{"1+3", "7+3"};
    QTest::newRow("accented neighbours") << QStringLiteral("\u00e9cat cat\u00e9 cat") << "cat" << false << false
                                         << QStringList{"10+3"};
    QTest::newRow("cyrillic") << QStringLiteral("\u043a\u043e\u0442\u0438\u043a \u043a\u043e\u0442")
                              << QStringLiteral("\u043a\u043e\u0442") << false << false << QStringList{"6+3"};
    QTest::newRow("digits") << "cat9 9cat cat" << "cat" << false << false << QStringList{"10+3"};
    // The accent is a character of its own at 4, behind the e. It belongs to the word, so the
    // first cafe is cut and the one at 6 is the hit.
    QTest::newRow("combining mark") << QStringLiteral("cafe\u0301 cafe") << "cafe" << false << false
                                    << QStringList{"6+4"};
    // The letter takes two UTF-16 units, 0 and 1, so the character before the first cat is known
    // as a letter only if both halves are read together.
    QTest::newRow("letter beyond the BMP") << QStringLiteral("\U0001D49Ccat cat") << "cat" << false << false
                                           << QStringList{"6+3"};
    // An edge is asked for only where the hit itself has a word character. The hyphen needs none,
    // so a-foo gives 7+4; the final o does, so b-food gives nothing.
    QTest::newRow("hit starting with punctuation") << " -foo a-foo b-food" << "-foo" << false << false
                                                   << QStringList{"1+4", "7+4"};
    QTest::newRow("ignoring case") << "CAT Cat caT" << "cat" << false << true << QStringList{"0+3", "4+3", "8+3"};
    // The 1 in a1 and the 3 in 3b touch letters and are passed over; the search goes on behind
    // them to 22 at 3 and 44 at 9.
    QTest::newRow("regex retries inside a cut hit") << "a1 22 3b 44" << R"(\d+)" << true << false
                                                    << QStringList{"3+2", "9+2"};
    QTest::newRow("regex prefix of a word") << "cats cat" << R"(ca\w)" << true << false << QStringList{"5+3"};
    QTest::newRow("regex across words") << "big cat dog" << R"(\w+ \w+)" << true << false
                                        << QStringList{"0+7"};
}

void TestFindPattern::wholeWords()
{
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(bool, regex);
    QFETCH(bool, icase);
    QFETCH(QStringList, hits);
    // Plain text ignoring case is searched in folded text, as the run's document holds it.
    const FindOptions options{regex, true, icase};
    const QString searched = FindPattern(pattern, options).searchesFoldedText() ? foldedCase(text) : text;
    QCOMPARE(allHits(searched, pattern, options), hits);
}

// The document maps hits found in its source text to positions in the text as it
// stands, and a regular expression's groups come from the hit just found.
void TestFindPattern::documentSearchFollowsReplacements()
{
    RunDocument document;
    document.load(QByteArrayLiteral("id=1; id=22; ID=333"));
    FindPattern find(QStringLiteral(R"(id=(\d+))"), FindOptions{true, true, true});
    RunDocument::Found hit = document.find(1, find);
    QCOMPARE(hit.position, qsizetype(1));
    QCOMPARE(hit.length, qsizetype(4));
    QString replacement = find.expand(QStringLiteral("n[$1]"));
    QVERIFY(document.replace(hit.position, hit.length, replacement));
    // RunDocument counts positions from 1. The start is 1 + 4 + 1 = 6, behind the replacement
    // n[1], and the next hit is id=22 at 7.
    hit = document.find(hit.position + replacement.size() + 1, find);
    QCOMPARE(hit.position, qsizetype(7));
    QCOMPARE(find.expand(QStringLiteral("$1")), QStringLiteral("22"));
    replacement = find.expand(QStringLiteral("n[$1]"));
    QVERIFY(document.replace(hit.position, hit.length, replacement));
    hit = document.find(hit.position + replacement.size() + 1, find);
    QCOMPARE(hit.position, qsizetype(14));
    // The last hit is found but not replaced, so ID=333 stays in the bytes below.
    QCOMPARE(find.expand(QStringLiteral("$1")), QStringLiteral("333"));
    QCOMPARE(document.finish().bytes, QByteArrayLiteral("n[1]; n[22]; ID=333"));
}

QTEST_GUILESS_MAIN(TestFindPattern)
#include "tst_findpattern.moc"

// Runs reviewed before they write: every page searched first, then exactly the checked
// hits written, byte for byte as the run that is asked at each hit and answered the same.
#include "FakeRunHost.h"

#include "engine/ReviewedPages.h"

#include <QTest>

#include <functional>

namespace {

// Which hits a case leaves checked: its number among all the review's hits, its page.
using CheckRule = std::function<bool(int hit, int page)>;

// A window with Re&view Before Writing on; the test's review sets the checks.
class ReviewHost : public FakeRunHost
{
public:
    std::function<bool(ReviewedPages &)> review;
    int reviews = 0;
    bool reviewsBeforeWriting() const override { return true; }
    bool reviewChanges(ReviewedPages &pages) override
    {
        ++reviews;
        return review ? review(pages) : true;
    }
};

// The run that is asked at every hit, answering Change where the review's check is set,
// Skip elsewhere (a hit the review never showed too).
class AnsweringHost : public FakeRunHost
{
public:
    std::vector<ReviewedPages::Page> checks; // by entry; an entry without hits has none
    int entry = -1;
    PageHit shown;
    void selectEntry(int index) override { entry = index; }
    void showDocument(const RunDocument &document, qsizetype start, qsizetype length) override
    {
        shown.sourceStart = document.sourceIndex(start);
        shown.length = length;
    }
    bool askConfirmation() override
    {
        const bool change = size_t(entry) < checks.size() && ReviewedPages::checkedIn(checks[size_t(entry)], shown);
        record.heldAnswer = change ? HitAnswer::Change : HitAnswer::Skip;
        return true;
    }
};

struct Outcome
{
    QByteArrayList pages;
    QByteArray log;
    QString closing;
    size_t runsKept = 0;
};

template <class Host>
Outcome outcomeOf(CoreRunWith<Host> &c, qsizetype pages)
{
    // The log names the pages by their paths, which differ between two cases' folders.
    QByteArray log = c.log();
    log.replace(QDir(c.files.path()).absolutePath().toUtf8(), "PAGES");
    return {c.pages(pages), log, c.host.messages.isEmpty() ? QString() : c.host.messages.last().text,
            RunHistory::runs().size()};
}

template <class Host>
void setUp(CoreRunWith<Host> &c, const QByteArrayList &pages, const QString &find, const QString &replace, bool regex)
{
    c.addPages(pages);
    c.host.find = find;
    c.host.replace = replace;
    c.host.options.regex = regex;
}

} // namespace

class TestReviewedRun : public QObject
{
    Q_OBJECT
private slots:
    void checkedHitsAreWrittenAsAnswered_data();
    void checkedHitsAreWrittenAsAnswered();
    void cancelWritesNothing();
    void pageChangedSinceTheReviewIsLeftAlone();
    void hitsSayWhereTheyAre();
};

void TestReviewedRun::checkedHitsAreWrittenAsAnswered_data()
{
    QTest::addColumn<QByteArrayList>("pages");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<bool>("regex");
    QTest::addColumn<CheckRule>("rule");
    const QByteArrayList three{"ab ab\nab", "none here", "x ab\r\n ab"};
    const CheckRule all = [](int, int) { return true; };
    const CheckRule none = [](int, int) { return false; };
    const CheckRule everyOther = [](int hit, int) { return hit % 2 == 0; };
    const CheckRule firstPageOff = [](int, int page) { return page != 0; };
    QTest::newRow("all") << three << "ab" << "xyz" << false << all;
    QTest::newRow("none") << three << "ab" << "xyz" << false << none;
    QTest::newRow("every other hit") << three << "ab" << "xyz" << false << everyOther;
    QTest::newRow("one page unchecked") << three << "ab" << "xyz" << false << firstPageOff;
    // A skip lets the run meet a hit that a change steps over: never shown, it is skipped.
    QTest::newRow("unchecking shows a hidden hit") << QByteArrayList{"aaaa"} << "a" << "b" << false << everyOther;
    QTest::newRow("CR LF, two lines") << QByteArrayList{"p\r\nq p\r\nq\r\n"} << "p\r\nq" << "r\r\ns\r\nt" << false
                                      << everyOther;
    QTest::newRow("Latin-1") << QByteArrayList{"\xE4rger \xC4RGER \xE4rger"} << QString::fromUtf8("ärger")
                             << QString::fromUtf8("öl") << false << everyOther;
    QTest::newRow("BOM") << QByteArrayList{"\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F gr\xC3\xBC\xC3\x9F"}
                         << QString::fromUtf8("grüß") << "hi" << false << CheckRule([](int hit, int) { return hit == 1; });
    QTest::newRow("regex groups") << QByteArrayList{"a1 a2 a3", "a4"} << "a(\\d)"
                                  << "<$1>" << true << everyOther;
    QTest::newRow("empty replace deletes") << QByteArrayList{"abab", "ab"} << "ab" << "" << false << firstPageOff;
}

void TestReviewedRun::checkedHitsAreWrittenAsAnswered()
{
    QFETCH(QByteArrayList, pages);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(bool, regex);
    QFETCH(CheckRule, rule);

    std::vector<ReviewedPages::Page> checks(size_t(pages.size()));
    QByteArrayList previews(pages);
    Outcome reviewed;
    {
        CoreRunWith<ReviewHost> c;
        setUp(c, pages, find, replace, regex);
        c.host.review = [&](ReviewedPages &review) {
            // Nothing is written or logged while the pages are searched.
            if (c.pages(pages.size()) != pages || QFile::exists(RunLog::path()))
                return false;
            for (qsizetype p = 0, n = 0; p < review.pageCount(); ++p)
                for (qsizetype h = 0; h < qsizetype(review.page(p).hits.size()); ++h)
                    review.setChecked(p, h, rule(int(n++), review.page(p).entry));
            for (qsizetype p = 0; p < review.pageCount(); ++p) {
                checks[size_t(review.page(p).entry)] = review.page(p);
                previews[review.page(p).entry] = review.preview(p).newBytes;
            }
            return true;
        };
        c.run.pressFindReplace();
        QCOMPARE(c.host.reviews, 1);
        QVERIFY(!c.host.asked.contains(QStringLiteral("Form3")));
        reviewed = outcomeOf(c, pages.size());
        QCOMPARE(reviewed.pages, previews); // the review's preview is what was written
    }
    CoreRunWith<AnsweringHost> c;
    setUp(c, pages, find, replace, regex);
    c.host.checks = checks;
    c.run.pressFindReplace();
    const Outcome asked = outcomeOf(c, pages.size());
    QCOMPARE(reviewed.pages, asked.pages);
    QCOMPARE(reviewed.log, asked.log);
    QCOMPARE(reviewed.closing, asked.closing);
    QCOMPARE(reviewed.runsKept, asked.runsKept);
}

void TestReviewedRun::cancelWritesNothing()
{
    CoreRunWith<ReviewHost> c;
    setUp(c, {"ab", "ab ab"}, QStringLiteral("ab"), QStringLiteral("x"), false);
    c.host.review = [](ReviewedPages &review) {
        return review.pageCount() == 2 && review.hitCount() == 3 && review.checkedCount() == 3 ? false : true;
    };
    c.run.pressFindReplace();
    QCOMPARE(c.pages(2), (QByteArrayList{"ab", "ab ab"}));
    QVERIFY(!QFile::exists(RunLog::path()));
    QVERIFY(RunHistory::runs().empty());
    QVERIFY(c.host.messages.isEmpty());
    QVERIFY(!c.host.stopCaption);
}

void TestReviewedRun::pageChangedSinceTheReviewIsLeftAlone()
{
    CoreRunWith<ReviewHost> c;
    setUp(c, {"ab", "ab ab", "ab"}, QStringLiteral("ab"), QStringLiteral("x"), false);
    c.host.review = [&](ReviewedPages &) {
        QFile page(c.path(CoreRun::pageName(1)));
        return page.open(QIODevice::WriteOnly) && page.write("ab ab ab") == 8;
    };
    c.run.pressFindReplace();
    QCOMPARE(c.pages(3), (QByteArrayList{"x", "ab ab ab", "x"}));
    QCOMPARE(c.host.kindOf(QStringLiteral("Error #: 75 has occured")), RunMessageKind::FileFailure);
    QCOMPARE(c.host.messages.last().text, RunTexts::done(2));
}

void TestReviewedRun::hitsSayWhereTheyAre()
{
    CoreRunWith<ReviewHost> c;
    setUp(c, {"\xEF\xBB\xBF" "ab\r\n\xF0\x9F\x98\x80 ab\rab\nab"}, QStringLiteral("ab"), QStringLiteral("x"), false);
    std::vector<PageHit> hits;
    c.host.review = [&](ReviewedPages &review) {
        hits = review.page(0).hits;
        return false;
    };
    c.run.pressFindReplace();
    QCOMPARE(hits.size(), size_t(4));
    const qsizetype lines[] = {1, 2, 3, 4}, columns[] = {1, 3, 1, 1}, starts[] = {0, 7, 10, 13};
    for (size_t i = 0; i < hits.size(); ++i) {
        QCOMPARE(hits[i].line, lines[i]);
        QCOMPARE(hits[i].column, columns[i]);
        QCOMPARE(hits[i].sourceStart, starts[i]);
        QCOMPARE(hits[i].match, QStringLiteral("ab"));
        QCOMPARE(hits[i].replacement, QStringLiteral("x"));
    }
}

QTEST_GUILESS_MAIN(TestReviewedRun)
#include "tst_reviewedrun.moc"

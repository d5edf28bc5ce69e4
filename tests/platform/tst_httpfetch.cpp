// The synchronous HTTP fetch against a server on 127.0.0.1 in the test's own loop.

#include "auxwin/LoopbackHttpServer.h"
#include "platform/HttpFetch.h"
#include "platform/TransferErrors.h"

#include <QTest>
#include <QTimer>

using Answer = LoopbackHttpServer::Answer;

// Checks what HttpFetch::get returns and which states it reports to its callback. The server and
// the cancelling timer live in the same thread as the blocking call, so get has to keep events
// running while it waits, or no answer would ever be sent. Rows in the _data methods pair an
// answer or a URL with the expected error code, where 0 stands for success.
class TestHttpFetch : public QObject
{
    Q_OBJECT
private slots:
    void results_data();
    void results();
    void statesOfSuccessAndFailure();
    void cancelEndsTheWait();
    void urlsThatAreNotFetched_data();
    void urlsThatAreNotFetched();
};

void TestHttpFetch::results_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("body");

    // results() sets the cap to 10 bytes: these ten characters just fit, while the eleven of the
    // next row fail and leave no partial body behind.
    QTest::newRow("body at the cap") << Answer{200, "0123456789"} << 0 << QByteArray("0123456789");
    QTest::newRow("one byte over the cap") << Answer{200, "0123456789A"} << int(TransferCode::RetrieveFailed)
                                           << QByteArray();
    QTest::newRow("empty body") << Answer{200, ""} << 0 << QByteArray();
    // 403 and 404 share one code, 401 has its own, and 503 ends as RequestFailed. The text sent
    // with these answers must not reach the caller.
    QTest::newRow("not found") << Answer{404, "gone"} << 35751 << QByteArray();
    QTest::newRow("forbidden") << Answer{403, "no"} << 35751 << QByteArray();
    QTest::newRow("unauthorised") << Answer{401, "who?"} << 35781 << QByteArray();
    QTest::newRow("server error") << Answer{503, "busy"} << int(TransferCode::RequestFailed) << QByteArray();
    // The Location points to the second route of results(), so the fetch must end with that
    // route's 200 and its body, not with the 302.
    Answer redirect{302, ""};
    redirect.location = "/target";
    QTest::newRow("redirect followed") << redirect << 0 << QByteArray("arrived");
}

void TestHttpFetch::results()
{
    QFETCH(Answer, answer);
    QFETCH(int, code);
    QFETCH(QByteArray, body);
    LoopbackHttpServer server;
    server.route("/doc", answer);
    server.route("/target", Answer{200, "arrived"});
    HttpFetch fetch;
    fetch.setMaxBodyBytes(10);
    const HttpFetch::Result result = fetch.get(QUrl(server.baseUrl() + "/doc"));
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.ok, code == 0);
    QCOMPARE(result.body, body);
}

void TestHttpFetch::statesOfSuccessAndFailure()
{
    LoopbackHttpServer server;
    server.route("/ok", Answer{200, "fine"});
    QList<int> states;
    // State and code go into one flat list, so three callbacks make six numbers.
    const auto record = [&states](int state, int code) { states << state << code; };
    HttpFetch fetch;
    QVERIFY(fetch.get(QUrl(server.baseUrl() + "/ok"), record).ok);
    QCOMPARE(states, (QList<int>{HttpFetch::Requesting, 0, HttpFetch::ReceivingResponse, 0,
                                 HttpFetch::ResponseCompleted, 0}));
    states.clear();
    QVERIFY(!fetch.get(QUrl(server.baseUrl() + "/missing"), record).ok);
    // Just the last pair is compared, which leaves open what is reported before the failure. The
    // count below then makes sure that Error comes once.
    QCOMPARE(states.mid(states.size() - 2), (QList<int>{HttpFetch::Error, 35751}));
    QCOMPARE(states.count(HttpFetch::Error), 1);
}

void TestHttpFetch::cancelEndsTheWait()
{
    LoopbackHttpServer server;
    Answer never;
    never.never = true;
    server.route("/wait", never);
    HttpFetch fetch;
    // A timeout of a minute cannot be what ends this wait; the cancel after 50 ms must.
    fetch.setTimeoutMs(60000);
    // Armed before get, because get does not return until the fetch is over; the timer fires from
    // inside that wait.
    QTimer::singleShot(50, [&fetch] { fetch.cancel(); });
    const HttpFetch::Result result = fetch.get(QUrl(server.baseUrl() + "/wait"));
    QCOMPARE(result.errorCode, int(TransferCode::OperationCancelled));
    fetch.cancel(); // after the fetch: nothing to end, no harm
}

void TestHttpFetch::urlsThatAreNotFetched_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<int>("code");
    QTest::newRow("other scheme") << "ftp://127.0.0.1/valdrix/version.txt" << int(TransferCode::UnrecognizedScheme);
    QTest::newRow("file scheme") << "file:///etc/passwd" << int(TransferCode::UnrecognizedScheme);
    QTest::newRow("no host") << "http:///valdrix/version.txt" << int(TransferCode::NoRemoteHost);
    // The bracket of the IPv6 address is never closed, so QUrl cannot parse a host from it.
    QTest::newRow("malformed") << "http://[::1/x" << int(TransferCode::UrlMalformed);
}

void TestHttpFetch::urlsThatAreNotFetched()
{
    QFETCH(QString, url);
    QFETCH(int, code);
    HttpFetch fetch;
    QList<int> states;
    const HttpFetch::Result result = fetch.get(QUrl(url), [&states](int state, int) { states << state; });
    QCOMPARE(result.errorCode, code);
    // A single Error and no Requesting before it: the URL is turned down before a request is
    // announced.
    QCOMPARE(states, QList<int>{HttpFetch::Error});
}

QTEST_MAIN(TestHttpFetch)
#include "tst_httpfetch.moc"

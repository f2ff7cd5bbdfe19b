/*
 * Exercises QtPlatform::fetch against local servers: status codes, redirects, chunked and
 * compressed bodies, size and time limits, TLS trust, endless answers, and refused or non-HTTP
 * addresses. Fetch holds one LocalHttpServer per test. Its get starts a fetch and waits until the
 * callback fills the optional, so each assertion sees a finished result. SecureFetch swaps the
 * global default TLS configuration in SetUp and restores it in TearDown. The last tests run whole
 * feed updates through startFeedRun and RssZenKoushin on a Mascot whose data sits in a temporary
 * folder.
 */
#include "core/clock_text.h"
#include "core/main_tick.h"
#include "core/mascot.h"
#include "core/pictures/character_catalogue.h"
#include "feeds/feed_run.h"
#include "feeds/rss_update.h"
#include "settings/data_file.h"
#include "tests/ui/endless_http_server.h"
#include "tests/ui/local_http_server.h"
#include "tests/ui/wait_until.h"
#include "ui/process/qt_platform.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

// SANPO_UI_TESTDATA names the test data directory. A file that will not open is reported as a
// failure, and the function then returns an empty array.
QByteArray fixture(const char* name) {
    QFile f(QStringLiteral(SANPO_UI_TESTDATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// A minimal RSS 2.0 document with one item whose title is the given text; the update tests later
// look for that text in articleTitle.
QByteArray rss(const QByteArray& title) {
    return "<rss version=\"2.0\"><channel><title>c</title><item><title>" + title +
           "</title><link>http://127.0.0.1/" + title + "</link></item></channel></rss>";
}

class Fetch : public ::testing::Test {
protected:
    LocalHttpServer server;

    // If the callback never comes, the failed wait is reported and the returned optional is empty.
    std::optional<Platform::FetchResult> get(QtPlatform& platform, const QString& url) {
        std::optional<Platform::FetchResult> result;
        platform.fetch(url, [&result](const Platform::FetchResult& r) { result = r; });
        EXPECT_TRUE(waitUntil([&] { return result.has_value(); }));
        return result;
    }
    // A fresh QtPlatform with default limits is made for each request.
    std::optional<Platform::FetchResult> get(const QString& path) {
        QtPlatform platform;
        return get(platform, server.url(path));
    }
};

TEST_F(Fetch, SuccessErrorStatusAndRedirect) {
    server.route("/ok", {LocalHttpServer::response(200, "body")});
    server.route("/gone", {LocalHttpServer::response(404, "<rss>an error page</rss>")});
    // The Location holds only a path, which is resolved against the server's own address.
    server.route("/moved", {LocalHttpServer::response(302, {}, {"Location: /ok"})});

    const auto ok = get("/ok");
    EXPECT_TRUE(ok->ok);
    EXPECT_EQ(ok->body, "body");
    const auto gone = get("/gone");
    EXPECT_FALSE(gone->ok);
    // A 404 whose page looks like RSS still gives ok false and an empty body, so an error page is
    // never taken for a feed.
    EXPECT_TRUE(gone->body.isEmpty());
    const auto moved = get("/moved");
    EXPECT_TRUE(moved->ok);
    EXPECT_EQ(moved->body, "body");

    // The request names the program and leaves compression to Qt.
    ASSERT_FALSE(server.requestHeads.isEmpty());
    EXPECT_TRUE(server.requestHeads.first().contains(u"User-Agent: sanpo/", Qt::CaseInsensitive));
}

TEST_F(Fetch, EveryWayABodyIsFramedOrSentOnIsRead) {
    const QByteArray head = "HTTP/1.1 200 OK\r\nConnection: close\r\n";
    // The chunks carry an extension (";ext=1"), an uppercase hexadecimal size (1B, that is 27
    // bytes) and a trailer after the zero chunk. Only the chunk data may come through.
    server.route("/chunked", {head + "Transfer-Encoding: chunked\r\n\r\n"
                                     "4;ext=1\r\nfeed\r\n1B\r\n in pieces, with a trailer.\r\n"
                                     "0\r\nX-Trailer: yes\r\n\r\n"});
    server.route("/interim", {"HTTP/1.1 100 Continue\r\n\r\n" +
                              LocalHttpServer::response(200, "after the interim answer")});
    // "chunked" is a relative Location that resolves to /chunked, so the expected body is the
    // chunked one.
    server.route("/relative", {LocalHttpServer::response(301, {}, {"Location: chunked"})});
    // zlib's own stream, and the bare deflate some servers send.
    const QByteArray zlibStream = qCompress(QByteArray("deflated"), 9).sliced(4);
    const QByteArray bare = zlibStream.sliced(2, zlibStream.size() - 6);
    server.route("/zlib",
                 {LocalHttpServer::response(200, zlibStream, {"Content-Encoding: deflate"})});
    server.route("/bare", {LocalHttpServer::response(200, bare, {"Content-Encoding: deflate"})});
    EXPECT_EQ(get("/chunked")->body, "feed in pieces, with a trailer.");
    EXPECT_EQ(get("/interim")->body, "after the interim answer");
    EXPECT_EQ(get("/relative")->body, "feed in pieces, with a trailer.");
    EXPECT_EQ(get("/zlib")->body, "deflated");
    EXPECT_EQ(get("/bare")->body, "deflated");

    // Cut short, or sent round in circles: no document.
    server.route("/short", {"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nonly ten.."});
    server.route("/unfinished", {head + "Transfer-Encoding: chunked\r\n\r\n4\r\nfeed\r\n"});
    // /loop redirects to itself and /ftp to a scheme other than HTTP; neither may produce a body.
    server.route("/loop", {LocalHttpServer::response(302, {}, {"Location: /loop"})});
    server.route("/ftp", {LocalHttpServer::response(302, {}, {"Location: ftp://127.0.0.1/x"})});
    for (const char* path : {"/short", "/unfinished", "/loop", "/ftp"}) {
        const auto r = get(QString::fromLatin1(path));
        EXPECT_FALSE(r->ok) << path;
        EXPECT_TRUE(r->body.isEmpty()) << path;
    }
    // Eleven requests for /loop show that the fetch follows at most ten redirects before giving
    // up.
    const auto loops = std::count_if(server.requestHeads.begin(), server.requestHeads.end(),
                                     [](const QString& h) { return h.startsWith(u"GET /loop "); });
    EXPECT_EQ(loops, 11) << "the first request and ten redirects";
}

// A server with a certificate from an authority of the tests' own, which
// the downloads are told to trust while it runs.
class SecureFetch : public Fetch {
protected:
    void SetUp() override {
        // The default configuration is saved so that TearDown, and the end of the HTTPS test, can
        // put it back.
        original = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = original;
        trusting.addCaCertificates(QSslCertificate::fromData(fixture("test_authority.pem")));
        QSslConfiguration::setDefaultConfiguration(trusting);
    }
    void TearDown() override { QSslConfiguration::setDefaultConfiguration(original); }

    static QSslConfiguration serverSide() {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(QSslCertificate(fixture("test_server.pem")));
        tls.setPrivateKey(QSslKey(fixture("test_server.key"), QSsl::Ec));
        // VerifyNone on the server side means the server asks the client for no certificate.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        return tls;
    }

    QSslConfiguration original;
};

TEST_F(SecureFetch, HttpsIsReadAndNeverLeftForHttp) {
    LocalHttpServer secure(serverSide());
    secure.route("/feed", {LocalHttpServer::response(200, "over TLS")});
    secure.route("/down",
                 {LocalHttpServer::response(302, {}, {"Location: " + server.url("/x").toUtf8()})});
    server.route("/x", {LocalHttpServer::response(200, "in the clear")});
    QtPlatform platform;
    const auto feed = get(platform, secure.url("/feed"));
    EXPECT_TRUE(feed->ok) << qPrintable(feed->error);
    EXPECT_EQ(feed->body, "over TLS");
    // /down redirects from HTTPS to the plain server, and the fetch fails instead of following it.
    EXPECT_FALSE(get(platform, secure.url("/down"))->ok);

    // A certificate nobody vouches for is no secure server.
    QSslConfiguration::setDefaultConfiguration(original);
    // With the saved default back in place, the test authority is no longer trusted and the same
    // URL fails.
    EXPECT_FALSE(get(platform, secure.url("/feed"))->ok);
}

TEST_F(Fetch, GzipIsUnpackedButNeverPastTheCap) {
    server.route("/gz", {LocalHttpServer::response(200, fixture("feed.xml.gz"),
                                                   {"Content-Encoding: gzip"})});
    server.route("/bomb",
                 {LocalHttpServer::response(200, fixture("zeros.gz"), {"Content-Encoding: gzip"})});
    const auto gz = get("/gz");
    ASSERT_TRUE(gz->ok);
    EXPECT_TRUE(gz->body.contains("圧縮されて届いた記事"));

    // 230 bytes on the wire, 200,000 unpacked.
    QtPlatform small(QtPlatform::FetchLimits{15000, 100000});
    // A 100,000-byte cap fails on the 200,000 unpacked bytes, while a cap of exactly 200,000 lets
    // them through, so the cap applies to unpacked bytes, not to bytes on the wire.
    EXPECT_FALSE(get(small, server.url("/bomb"))->ok);
    QtPlatform roomy(QtPlatform::FetchLimits{15000, 200000});
    EXPECT_TRUE(get(roomy, server.url("/bomb"))->ok);
}

TEST_F(Fetch, OverLongBodiesFailWithOrWithoutALength) {
    // The default cap is 8 MiB. A body of exactly that size is read and one byte more fails;
    // /endless sends the longer body with the last argument false, the case without a length.
    const QByteArray cap(8 * 1024 * 1024, 'x');
    server.route("/exact", {LocalHttpServer::response(200, cap)});
    server.route("/long", {LocalHttpServer::response(200, cap + "x")});
    server.route("/endless", {LocalHttpServer::response(200, cap + "x", {}, false)});
    const auto exact = get("/exact");
    ASSERT_TRUE(exact->ok);
    EXPECT_EQ(exact->body.size(), cap.size());
    EXPECT_FALSE(get("/long")->ok);
    EXPECT_FALSE(get("/endless")->ok);
}

TEST_F(Fetch, AnEndlessBodyIsReadNoFasterThanItIsTaken) {
    EndlessHttpServer endless;
    // A 1 MiB cap makes the fetch fail soon after the endless body starts.
    QtPlatform platform(QtPlatform::FetchLimits{15000, 1024 * 1024});
    std::optional<Platform::FetchResult> result;
    platform.fetch(endless.url(), [&result](const Platform::FetchResult& r) { result = r; });
    // Waits until the server has begun to send before this thread is put to sleep.
    ASSERT_TRUE(waitUntil([&] { return endless.sent() > 0; }));
    // The UI thread is busy elsewhere for a moment while the body streams:
    // what the network thread takes meanwhile waits in memory.
    QThread::msleep(300);
    ASSERT_TRUE(waitUntil([&] { return result.has_value(); }));
    EXPECT_FALSE(result->ok);
    // The cap, the read buffer and the sockets' own buffers; not the
    // hundreds of megabytes loopback delivers in that moment.
    EXPECT_LT(endless.sent(), 32LL * 1024 * 1024);
}

// A server that sends headers for ever (in many lines or in one), interim
// answers for ever, or packed content that never unpacks to anything: the
// download ends (a time-out far beyond the test's guard would fail it), and
// the other feeds of the same update are read all the same.
TEST_F(Fetch, EndlessAnswersHoldNothingBack) {
    server.route("/good", {LocalHttpServer::response(200, rss("good"))});
    for (const auto shape :
         {EndlessHttpServer::Shape::HeaderLines, EndlessHttpServer::Shape::HeaderLine,
          EndlessHttpServer::Shape::Interim, EndlessHttpServer::Shape::PackedNothing}) {
        // Each shape gets its own server, folder, platform and mascot, destroyed at the end of the
        // loop pass. The time limit of 120,000 ms is far beyond the 30,000 ms wait below, so the
        // run must end through some guard other than the time-out.
        EndlessHttpServer endless(shape);
        QTemporaryDir dir;
        QtPlatform platform(QtPlatform::FetchLimits{120000, 1024 * 1024});
        Mascot m(platform, QDir(dir.path()));
        setStoredDefaults(m.st, platform.screenSize());
        // Slot 1 holds the endless feed and slot 2 the good one. Since the endless feed yields
        // nothing, the good article lands in articleTitle[1] and articleTitle[2] stays empty.
        m.st.feedName[1] = QStringLiteral("endless");
        m.st.feedUrl[1] = endless.url();
        m.st.feedName[2] = QStringLiteral("good");
        m.st.feedUrl[2] = server.url("/good");
        bool done = false;
        startFeedRun(m, [&done](Mascot&) { done = true; });
        ASSERT_TRUE(waitUntil([&] { return done; }, 30000));
        EXPECT_EQ(m.st.articleTitle[1], u"good");
        EXPECT_EQ(m.st.articleTitle[2], QString());
    }
}

TEST_F(Fetch, SilentServersTimeOutAndRefusedConnectionsFail) {
    // A route with no answer that never replies; the 300 ms limit must end the fetch with a
    // failure.
    server.route("/silent", {{}, true});
    QtPlatform quick(QtPlatform::FetchLimits{300, 8 * 1024 * 1024});
    const auto silent = get(quick, server.url("/silent"));
    EXPECT_FALSE(silent->ok);

    // Listening on port 0 and then closing leaves a port with no listener, so a connection to it
    // is refused.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    EXPECT_FALSE(get(quick, QStringLiteral("http://127.0.0.1:%1/").arg(port))->ok);
}

TEST_F(Fetch, OnlyHttpAddressesAreTriedAndTheAnswerComesLater) {
    QtPlatform platform;
    // Each address is not HTTP, is empty, or has no host. The callback must not run inside fetch
    // itself (answered is still false right after the call) but later from the event loop, with ok
    // false.
    for (const char* url :
         {"file:///etc/hostname", "ftp://127.0.0.1/x", "javascript:x", "", "http://"}) {
        bool answered = false;
        bool ok = true;
        platform.fetch(QString::fromLatin1(url), [&](const Platform::FetchResult& r) {
            answered = true;
            ok = r.ok;
        });
        EXPECT_FALSE(answered) << url;
        EXPECT_TRUE(waitUntil([&] { return answered; })) << url;
        EXPECT_FALSE(ok) << url;
    }
}

// The whole update run over the network, with the character ticking.
TEST_F(Fetch, TenFeedsSomeFailingAreAppliedInSlotOrderWhileTheMascotTicks) {
    QTemporaryDir dir;
    // The 500 ms time limit lets the silent slot fail quickly.
    QtPlatform platform(QtPlatform::FetchLimits{500, 8 * 1024 * 1024});
    Mascot m(platform, QDir(dir.path()));
    setStoredDefaults(m.st, platform.screenSize());
    // Puts the mascot into a running state with character 2's pictures loaded, so the ticker can
    // drive Timer1_Timer as the main loop does.
    m.stateReady = true;
    m.st.charIndex = 2;
    GazouYomikomi(m);
    m.st.phase = Phase::Running;
    m.st.nowHHNN = m.st.lastHHNN = hhnn(platform.now());

    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 refusedPort = closed.serverPort();
    closed.close();
    for (int i = 1; i <= 10; ++i) {
        const QString path = QStringLiteral("/feed%1").arg(i);
        m.st.feedName[i] = QStringLiteral("feed %1").arg(i);
        m.st.feedUrl[i] = server.url(path);
        const QByteArray title = "slot" + QByteArray::number(i);
        // Slot 3 answers 500, slot 6 never answers, slot 8 points at a refused port, and slot 1 is
        // held back until server.release(); the other slots answer at once.
        if (i == 3) {
            server.route(path, {LocalHttpServer::response(500, rss(title))});
        } else if (i == 6) {
            server.route(path, {{}, true}); // never answers
        } else if (i == 8) {
            m.st.feedUrl[i] = QStringLiteral("http://127.0.0.1:%1/feed").arg(refusedPort);
        } else if (i == 1) {
            server.route(path, {LocalHttpServer::response(200, rss(title)), false, true});
        } else {
            server.route(path, {LocalHttpServer::response(200, rss(title))});
        }
    }

    // Counts the ticks that find the run still in flight, showing that the mascot keeps ticking
    // while fetches are pending.
    int ticksDuringRun = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        Timer1_Timer(m);
        if (feedRunInFlight(m)) {
            ++ticksDuringRun;
        }
    });
    // A 16 ms interval gives about sixty ticks a second.
    ticker.start(16);

    RssZenKoushin(m);
    EXPECT_EQ(m.HanasuBox.HanasuNaiyo.caption, u"RSS更新開始するぜ。");
    // Nine requests are every slot except 8, whose port refuses connections. Three or more ticks
    // during the run show the update does not block the tick while slot 1 is still held.
    ASSERT_TRUE(waitUntil([&] { return ticksDuringRun >= 3 && server.requestHeads.size() >= 9; }));
    EXPECT_TRUE(feedRunInFlight(m));
    server.release();
    ASSERT_TRUE(waitUntil([&] { return !feedRunInFlight(m); }));
    ticker.stop();

    // The seven successful slots are expected from slot 10 down to slot 1 in articleTitle[1] to
    // [7]. Slot 1 answers last yet is still placed by its slot, and the failed slots 3, 6 and 8
    // leave no entry, so articleTitle[8] stays empty.
    const QStringList order{u"slot10"_qs, u"slot9"_qs, u"slot7"_qs, u"slot5"_qs,
                            u"slot4"_qs,  u"slot2"_qs, u"slot1"_qs};
    for (int i = 0; i < order.size(); ++i) {
        EXPECT_EQ(m.st.articleTitle[i + 1], order[i]);
    }
    EXPECT_EQ(m.st.articleTitle[order.size() + 1], QString());
    EXPECT_TRUE(m.HanasuBox.HanasuNaiyo.caption.endsWith(u"終わったぜ。"));
    EXPECT_FALSE(m.st.lastFetchText.isEmpty());
}

} // namespace

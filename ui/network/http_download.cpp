/*
 * Runs one HTTP/1.1 GET by hand. connectTo() opens the socket, sendRequest() writes the request
 * once the socket is connected or encrypted, and take() reads in bounded steps, first into
 * takeHead() and then into takeBody(). takeHead() parses the head, skips interim answers, follows
 * redirects by reconnecting and chooses the body's framing; takeBody() unframes the body, inflates
 * it when packed and collects it in body_. Both ends, succeed() and fail(), go through answered_
 * and schedule the object's deletion, and the deadline covers the whole run.
 */
#include "ui/network/http_download.h"

#include "ui/network/chunked_body.h"
#include "ui/network/http_head.h"
#include "ui/network/inflater.h"

#include <QSslSocket>
#include <QTcpSocket>

namespace {

constexpr qint64 kReadBufferBytes = 256 * 1024;
constexpr qint64 kReadStep = 64 * 1024;
// Interim answers ("100 Continue") before the real one: a server sending
// them without end gets no more of this thread's time.
constexpr int kMaxInterimAnswers = 8;

Platform::FetchResult failure(QString reason) {
    return {false, {}, std::move(reason)};
}

bool isRedirect(int status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// "gzip, chunked" -> "chunked": the coding applied last.
QByteArray lastCoding(const QList<QByteArray>& values) {
    // The repeated fields are joined so that the last coding of the last field counts. With no
    // comma, lastIndexOf gives -1 and the whole value is taken.
    const QByteArray all = values.join(',');
    return all.mid(all.lastIndexOf(',') + 1).trimmed().toLower();
}

} // namespace

void HttpDownload::start(const QUrl& url, const Limits& limits, Platform::FetchDone done,
                         QObject* parent) {
    // Owned by `parent` until it answers, then it deletes itself. The deadline starts now, before
    // any connection is tried.
    auto* download = new HttpDownload(limits, std::move(done), parent);
    download->deadline_.start(limits.timeoutMs);
    // Begun from the event loop, so that even a failure at once is answered
    // after fetch() has returned.
    QTimer::singleShot(0, download, [download, url] { download->connectTo(url); });
}

HttpDownload::HttpDownload(const Limits& limits, Platform::FetchDone done, QObject* parent)
    : QObject(parent), limits_(limits), done_(std::move(done)) {
    deadline_.setSingleShot(true);
    // Runs however the server behaves: every read below is bounded, so the
    // event loop that fires it is never held up for long.
    connect(&deadline_, &QTimer::timeout, this,
            [this] { fail(QStringLiteral("the server took too long")); });
}

HttpDownload::~HttpDownload() = default;

void HttpDownload::connectTo(const QUrl& url) {
    url_ = url;
    // A redirect reuses this object. The old socket is cut off from this object's slots so none of
    // its signals reach the new request. It is deleted later because this may run inside one of
    // its own signals (readyRead, through take() and takeHead()).
    if (socket_ != nullptr) {
        socket_->disconnect(this);
        socket_->abort();
        socket_->deleteLater();
    }
    // Everything about the previous response is reset. redirects_ and the deadline are kept,
    // because they count across the whole download.
    inBody_ = false;
    interimAnswers_ = 0;
    wireBytes_ = 0;
    head_.clear();
    body_.clear();
    chunks_.reset();
    inflater_.reset();

    const bool secure = url.scheme().compare(u"https", Qt::CaseInsensitive) == 0;
    const quint16 port = static_cast<quint16>(url.port(secure ? 443 : 80));
    const QString host = url.host(QUrl::FullyEncoded);
    if (secure) {
        auto* tls = new QSslSocket(this);
        socket_ = tls;
        connect(tls, &QSslSocket::encrypted, this, &HttpDownload::sendRequest);
        tls->connectToHostEncrypted(host, port);
    } else {
        socket_ = new QTcpSocket(this);
        connect(socket_, &QTcpSocket::connected, this, &HttpDownload::sendRequest);
        socket_->connectToHost(host, port);
    }
    // Qt reads from the system no further ahead than this: a server at
    // loopback speed waits for this thread instead of filling memory.
    socket_->setReadBufferSize(kReadBufferBytes);
    connect(socket_, &QTcpSocket::readyRead, this, &HttpDownload::take);
    connect(socket_, &QTcpSocket::disconnected, this, &HttpDownload::closed);
    // A server closing the connection is not a failure by itself: closed() decides from the
    // framing whether the body is whole.
    connect(socket_, &QAbstractSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        if (e == QAbstractSocket::RemoteHostClosedError) {
            closed();
        } else {
            fail(socket_->errorString());
        }
    });
}

void HttpDownload::sendRequest() {
    QByteArray target = url_.path(QUrl::FullyEncoded).toLatin1();
    if (target.isEmpty()) {
        target = "/";
    }
    if (url_.hasQuery()) {
        target += '?' + url_.query(QUrl::FullyEncoded).toLatin1();
    }
    QByteArray host = url_.host(QUrl::FullyEncoded).toLatin1();
    // An IPv6 literal goes in brackets in Host. The port is added only when the URL names one.
    if (host.contains(':')) {
        host = '[' + host + ']';
    }
    if (url_.port() != -1) {
        host += ':' + QByteArray::number(url_.port());
    }
    // Connection: close lets a body that has neither a length nor chunks end with the connection,
    // which closed() accepts as complete.
    socket_->write("GET " + target + " HTTP/1.1\r\nHost: " + host +
                   "\r\nUser-Agent: sanpo/0.1 (desktop mascot; feed reader)\r\n"
                   "Accept: */*\r\nAccept-Encoding: gzip, deflate\r\nConnection: close\r\n\r\n");
}

void HttpDownload::take() {
    // What Qt has buffered, and no more: bounded work for each event.
    while (!answered_ && socket_ != nullptr && socket_->bytesAvailable() > 0) {
        const QByteArray bytes = socket_->read(kReadStep);
        if (inBody_) {
            takeBody(bytes);
        } else {
            head_ += bytes;
            takeHead();
        }
    }
}

void HttpDownload::takeHead() {
    // Loops only to skip interim answers: the bytes that follow one are parsed again as the next
    // head.
    for (;;) {
        const HeadRead read = readHttpHead(head_, limits_.maxHeadBytes);
        if (read.state == HeadRead::State::Incomplete) {
            return;
        }
        if (read.state == HeadRead::State::Bad) {
            fail(head_.size() >= limits_.maxHeadBytes ? QStringLiteral("the headers never end")
                                                      : QStringLiteral("not an HTTP answer"));
            return;
        }
        const QByteArray rest = head_.sliced(read.used);
        head_.clear();
        const HttpHead& head = read.head;
        if (head.status < 200) {
            // An interim answer ("100 Continue"): the real one follows.
            if (++interimAnswers_ > kMaxInterimAnswers) {
                fail(QStringLiteral("not an HTTP answer"));
                return;
            }
            head_ = rest;
            continue;
        }
        status_ = head.status;
        if (isRedirect(status_)) {
            // A missing Location, or repeated ones that disagree, gives an empty value, which
            // redirect() refuses.
            redirect(head.value("location").value_or(QByteArray()));
            return;
        }
        const QByteArray encoding = head.value("content-encoding").value_or(QByteArray()).toLower();
        if (encoding == "gzip" || encoding == "x-gzip" || encoding == "deflate") {
            inflater_ = std::make_unique<Inflater>();
        } else if (!encoding.isEmpty() && encoding != "identity") {
            fail(QStringLiteral("content in an encoding not asked for"));
            return;
        }
        const QList<QByteArray> transfer = head.values("transfer-encoding");
        const QList<QByteArray> lengths = head.values("content-length");
        // 204 and 304 carry no body whatever their headers say. Transfer-Encoding wins over
        // Content-Length, and a last coding other than chunked leaves the body to end with the
        // connection.
        if (status_ == 204 || status_ == 304) {
            framing_ = Framing::None;
        } else if (!transfer.isEmpty()) {
            framing_ = lastCoding(transfer) == "chunked" ? Framing::Chunked : Framing::UntilClose;
            if (framing_ == Framing::Chunked) {
                chunks_ = std::make_unique<ChunkedBody>();
            }
        } else if (!lengths.isEmpty()) {
            bool ok = false;
            // value() is empty when Content-Length fields disagree, so such a head fails just like
            // an unreadable length.
            const auto length = head.value("content-length");
            bodyLeft_ = length ? length->toLongLong(&ok) : -1;
            if (!ok || bodyLeft_ < 0) {
                fail(QStringLiteral("not an HTTP answer"));
                return;
            }
            // This early size check works only for an unpacked body, whose length on the wire is
            // its delivered size; a packed body is checked as it is inflated.
            if (!inflater_ && bodyLeft_ > limits_.maxBodyBytes) {
                fail(QStringLiteral("the document is too long"));
                return;
            }
            framing_ = Framing::Length;
        } else {
            framing_ = Framing::UntilClose;
        }
        inBody_ = true;
        if (framing_ == Framing::None || (framing_ == Framing::Length && bodyLeft_ == 0)) {
            succeed();
            return;
        }
        takeBody(rest);
        return;
    }
}

void HttpDownload::takeBody(QByteArrayView bytes) {
    if (bytes.isEmpty() || answered_) {
        return;
    }
    // Packed content is never much larger than what it unpacks to: far more
    // than the cap on the wire is no document (empty packed blocks without
    // end), whatever the chunks' framing adds.
    wireBytes_ += bytes.size();
    // With the default 8 MiB cap, more than 32 MiB of body on the wire fails.
    if (wireBytes_ > 4 * limits_.maxBodyBytes) {
        fail(QStringLiteral("the document is too long"));
        return;
    }
    QByteArray payload;
    bool complete = false;
    switch (framing_) {
    case Framing::Chunked: {
        const ChunkedBody::State state = chunks_->feed(bytes, payload);
        if (state == ChunkedBody::State::Bad) {
            fail(QStringLiteral("a broken chunked body"));
            return;
        }
        complete = state == ChunkedBody::State::Done;
        break;
    }
    case Framing::Length: {
        const qsizetype take = static_cast<qsizetype>(std::min<qint64>(bodyLeft_, bytes.size()));
        payload = bytes.first(take).toByteArray();
        bodyLeft_ -= take;
        complete = bodyLeft_ == 0;
        break;
    }
    case Framing::UntilClose:
        payload = bytes.toByteArray();
        break;
    case Framing::None:
        return;
    }
    if (inflater_) {
        const Inflater::Result r = inflater_->feed(payload, body_, limits_.maxBodyBytes);
        if (r == Inflater::Result::Bad) {
            fail(QStringLiteral("a broken compressed body"));
            return;
        }
    } else {
        body_ += payload;
    }
    if (body_.size() > limits_.maxBodyBytes) {
        fail(QStringLiteral("the document is too long"));
        return;
    }
    if (complete) {
        succeed();
    }
}

void HttpDownload::closed() {
    if (answered_) {
        return;
    }
    // Bytes may still be buffered when the disconnect arrives. They are read first, and reading
    // them may finish the download.
    take(); // what arrived before the end
    if (answered_) {
        return;
    }
    // Only a body framed by the end of the connection is whole at the close. A short length, an
    // unfinished chunked body or a missing head is a failure.
    if (inBody_ && framing_ == Framing::UntilClose) {
        succeed();
    } else {
        fail(QStringLiteral("the server closed the connection too soon"));
    }
}

void HttpDownload::redirect(const QByteArray& location) {
    // A relative Location resolves against the URL being fetched, keeping its scheme and host.
    const QUrl next = url_.resolved(QUrl::fromEncoded(location.trimmed()));
    const QString scheme = next.scheme().toLower();
    if (location.trimmed().isEmpty() || !next.isValid() || next.host().isEmpty() ||
        (scheme != u"http" && scheme != u"https")) {
        fail(QStringLiteral("a redirect to nowhere"));
        return;
    }
    if (url_.scheme().compare(u"https", Qt::CaseInsensitive) == 0 && scheme == u"http") {
        fail(QStringLiteral("a redirect from https to http"));
        return;
    }
    // connectTo() does not reset redirects_, so the count spans the whole chain; with maxRedirects
    // at 10, the eleventh redirect fails.
    if (++redirects_ > limits_.maxRedirects) {
        fail(QStringLiteral("too many redirects"));
        return;
    }
    connectTo(next);
}

void HttpDownload::succeed() {
    // A complete body whose status is not 2xx becomes a failure that names the status, such as
    // "HTTP status 404".
    if (status_ < 200 || status_ >= 300) {
        fail(QStringLiteral("HTTP status %1").arg(status_));
        return;
    }
    if (answered_) {
        return;
    }
    answered_ = true;
    deadline_.stop();
    socket_->disconnect(this);
    socket_->abort();
    // done_ and body_ are moved out before deleteLater(), and the callback runs last, so it may
    // start another download; the object itself is deleted later from the event loop.
    const Platform::FetchDone done = std::move(done_);
    const QByteArray body = std::move(body_);
    deleteLater();
    done({true, body, {}});
}

void HttpDownload::fail(const QString& reason) {
    if (answered_) {
        return;
    }
    answered_ = true;
    deadline_.stop();
    if (socket_ != nullptr) {
        socket_->disconnect(this);
        socket_->abort();
    }
    const Platform::FetchDone done = std::move(done_);
    deleteLater();
    done(failure(reason));
}

#pragma once

#include "core/platform.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>

#include <memory>

class ChunkedBody;
class Inflater;
class QTcpSocket;

// One download over HTTP or HTTPS, on the thread that starts it, with every
// byte the server sends read here: so nothing a server sends (headers
// without end, one endless header line, a body without end, a bomb of
// gzip) can keep it from ending within its time or make it hold more than
// its limits. Follows redirects (never from https to http), asks for gzip
// and unpacks it, and answers exactly once.
class HttpDownload : public QObject {
    Q_OBJECT
public:
    struct Limits {
        int timeoutMs = 15000;                 // the whole transfer, redirects included
        qint64 maxBodyBytes = 8 * 1024 * 1024; // the body as delivered (after gzip)
        int maxRedirects = 10;
        qsizetype maxHeadBytes = 64 * 1024; // a status line and its header fields
    };

    // Starts downloading `url` (http or https). `done` is called once, from
    // the event loop, unless `parent` goes first: then the download ends
    // unanswered. The object deletes itself after answering.
    static void start(const QUrl& url, const Limits& limits, Platform::FetchDone done,
                      QObject* parent);

    ~HttpDownload() override;

private:
    HttpDownload(const Limits& limits, Platform::FetchDone done, QObject* parent);

    void connectTo(const QUrl& url);
    void sendRequest();
    void take();
    void takeHead();
    void takeBody(QByteArrayView bytes);
    void closed();
    void redirect(const QByteArray& location);
    void succeed();
    void fail(const QString& reason);

    enum class Framing { Length, Chunked, UntilClose, None };

    Limits limits_;
    Platform::FetchDone done_;
    QTimer deadline_;
    QUrl url_;
    int redirects_ = 0;
    QTcpSocket* socket_ = nullptr; // child of this object
    bool answered_ = false;

    // The response being read.
    bool inBody_ = false;
    int interimAnswers_ = 0;
    qint64 wireBytes_ = 0; // of the body as sent, framing included
    int status_ = 0;
    QByteArray head_;
    Framing framing_ = Framing::None;
    qint64 bodyLeft_ = 0; // with a length
    std::unique_ptr<ChunkedBody> chunks_;
    std::unique_ptr<Inflater> inflater_;
    QByteArray body_;
};

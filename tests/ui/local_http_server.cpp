/*
 * Serves fixed HTTP responses from a free loopback port, over plain TCP or TLS. Each accepted
 * socket gathers bytes in its own buffer until a blank line ends the request head. serve then
 * records that head in requestHeads and looks up the path in routes_. A path may answer 404, stay
 * silent, wait in held_ until release() writes it, or answer at once; each answer written is
 * followed by a disconnect.
 */
#include "tests/ui/local_http_server.h"

#include <QSslServer>

#include <memory>

LocalHttpServer::LocalHttpServer() : server_(std::make_unique<QTcpServer>()) {
    listen();
}

LocalHttpServer::LocalHttpServer(const QSslConfiguration& tls) : secure_(true) {
    auto server = std::make_unique<QSslServer>();
    server->setSslConfiguration(tls);
    server_ = std::move(server);
    listen();
}

void LocalHttpServer::listen() {
    // Port 0 lets the system pick a free port, and url() reads the one it chose.
    server_->listen(QHostAddress::LocalHost, 0);
    QObject::connect(server_.get(), &QTcpServer::pendingConnectionAvailable, server_.get(), [this] {
        while (QTcpSocket* socket = server_->nextPendingConnection()) {
            // Each connection gets one buffer, shared with that socket's readyRead handler so it
            // lasts across calls.
            auto buffer = std::make_shared<QByteArray>();
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                *buffer += socket->readAll();
                // Only the head is waited for, and any body is ignored. The buffer is cleared
                // after serving, so a later request on the same socket starts fresh.
                if (buffer->contains("\r\n\r\n")) {
                    serve(socket, *buffer);
                    buffer->clear();
                }
            });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString LocalHttpServer::url(const QString& path) const {
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(secure_ ? u"https" : u"http")
        .arg(server_->serverPort())
        .arg(path);
}

QByteArray LocalHttpServer::response(int status, const QByteArray& body, QList<QByteArray> headers,
                                     bool withLength) {
    QByteArray out = "HTTP/1.1 " + QByteArray::number(status) + " Status\r\n";
    out += "Connection: close\r\n";
    if (withLength) {
        out += "Content-Length: " + QByteArray::number(body.size()) + "\r\n";
    }
    for (const QByteArray& h : headers) {
        out += h + "\r\n";
    }
    return out + "\r\n" + body;
}

void LocalHttpServer::serve(QTcpSocket* socket, const QByteArray& buffer) {
    const QByteArray head = buffer.left(buffer.indexOf("\r\n\r\n"));
    requestHeads.append(QString::fromLatin1(head));
    // "GET /a?x=1 HTTP/1.1" splits into three parts, giving the path "/a?x=1" with its query. That
    // path must match a route key exactly.
    const QList<QByteArray> requestLine = head.left(head.indexOf("\r\n")).split(' ');
    const QString path = requestLine.size() >= 2 ? QString::fromLatin1(requestLine[1]) : QString();
    const auto it = routes_.constFind(path);
    if (it == routes_.constEnd()) {
        socket->write(response(404, "not here"));
        socket->disconnectFromHost();
        return;
    }
    if (it->silent) {
        return;
    }
    if (it->held) {
        held_.emplace_back(socket, it->response);
        return;
    }
    socket->write(it->response);
    socket->disconnectFromHost();
}

void LocalHttpServer::release() {
    for (auto& [socket, bytes] : held_) {
        // This is null when the client disconnected in the meantime and deleteLater removed the
        // socket.
        if (socket) {
            socket->write(bytes);
            socket->disconnectFromHost();
        }
    }
    held_.clear();
}

#include "tests/ui/endless_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <utility>

namespace {

// What the connection starts with, and what then repeats for ever.
std::pair<std::string, std::string> answerOf(EndlessHttpServer::Shape shape) {
    const std::string status = "HTTP/1.1 200 OK\r\n";
    switch (shape) {
    case EndlessHttpServer::Shape::HeaderLines: {
        std::string lines;
        // 1000 lines of 61 bytes each (9 + 50 + 2), about 61 kB, make up the repeated chunk. The
        // header block never reaches the blank line that would end it.
        for (int i = 0; i < 1000; ++i) {
            lines += "X-Again: " + std::string(50, 'v') + "\r\n";
        }
        return {status, lines};
    }
    case EndlessHttpServer::Shape::HeaderLine:
        // The head opens a header line, and the chunk is 65,536 'v' bytes with no line ending, so
        // that one header line never finishes.
        return {status + "X-Long: ", std::string(0x10000, 'v')};
    case EndlessHttpServer::Shape::Interim: {
        std::string interim;
        for (int i = 0; i < 1000; ++i) {
            interim += "HTTP/1.1 100 Continue\r\n\r\n";
        }
        // The head is empty here; serve treats an empty head as already sent and goes straight to
        // repeating the interim answers.
        return {{}, interim};
    }
    case EndlessHttpServer::Shape::PackedNothing: {
        // A gzip header, then stored blocks of no bytes, in chunks.
        const std::string gzipHeader("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
        std::string empty;
        for (int i = 0; i < 0x1000; ++i) {
            empty += std::string("\x00\x00\x00\xff\xff", 5);
        }
        // Wraps data in chunked framing: the size in hexadecimal, CRLF, the data, CRLF. The run of
        // empty blocks is 5 * 4096 = 20480 bytes, so its size line is "5000\r\n".
        auto chunk = [](const std::string& data) {
            char size[16];
            std::snprintf(size, sizeof size, "%zx\r\n", data.size());
            return size + data + "\r\n";
        };
        // The gzip header goes out once, as the first chunk, inside the head. Only the chunk of
        // empty blocks repeats, so the unpacked body stays empty however long the stream runs.
        return {status + "Content-Encoding: gzip\r\nTransfer-Encoding: chunked\r\n\r\n" +
                    chunk(gzipHeader),
                chunk(empty)};
    }
    // Body leaves the switch and gets the answer below: a chunked response whose 0x10000-byte
    // chunk of 'x' is announced with the hexadecimal size "10000".
    case EndlessHttpServer::Shape::Body:
        break;
    }
    return {status + "Transfer-Encoding: chunked\r\n\r\n",
            "10000\r\n" + std::string(0x10000, 'x') + "\r\n"};
}

} // namespace

EndlessHttpServer::EndlessHttpServer(Shape shape) : shape_(shape) {
    // The zeroed address has port 0, so the system picks a free port; getsockname then reports
    // which one.
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The thread starts last, after listener_ and port_ are set, because serve reads both.
    thread_ = std::thread([this] { serve(); });
}

EndlessHttpServer::~EndlessHttpServer() {
    // serve looks at stop_ at least every 50 ms through its poll time-outs, so the join returns
    // soon after.
    stop_ = true;
    thread_.join();
    ::close(listener_);
}

QString EndlessHttpServer::url() const {
    return QStringLiteral("http://127.0.0.1:%1/endless").arg(port_);
}

void EndlessHttpServer::serve() {
    // The answer is built once per server, not once per connection.
    const auto [head, chunk] = answerOf(shape_);
    while (!stop_) {
        pollfd waiting{listener_, POLLIN, 0};
        // A 50 ms poll instead of a blocking accept lets the loop notice stop_; a time-out and an
        // error both go back round the loop.
        if (::poll(&waiting, 1, 50) <= 0) {
            continue;
        }
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            continue;
        }
        char request[4096];
        // The request is read only to take it off the socket; its contents are ignored.
        [[maybe_unused]] const ssize_t got = ::recv(client, request, sizeof request, 0);
        // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE. If the head cannot be sent, the
        // loop is skipped and the client is closed.
        bool open = head.empty() || ::send(client, head.data(), head.size(), MSG_NOSIGNAL) > 0;
        while (open && !stop_) {
            pollfd writable{client, POLLOUT, 0};
            // Waits for room in the socket's send buffer, so sending keeps pace with the client's
            // reading; this is what lets tests put a bound on sent().
            if (::poll(&writable, 1, 50) <= 0) {
                continue;
            }
            // sent_ grows by n, the bytes the socket accepted, which can be fewer than
            // chunk.size().
            const ssize_t n = ::send(client, chunk.data(), chunk.size(), MSG_NOSIGNAL);
            open = n > 0;
            if (open) {
                sent_ += n;
            }
        }
        ::close(client);
    }
}

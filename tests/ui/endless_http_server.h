#pragma once

#include <QString>

#include <atomic>
#include <thread>

// A hostile HTTP server on 127.0.0.1 for tests: every connection gets an
// answer that never ends, written from a thread of its own as fast as the
// client takes it. Counts what it has written.
class EndlessHttpServer {
public:
    enum class Shape {
        Body,          // a status line, headers, then a chunked body without end
        HeaderLines,   // a status line, then header lines without end
        HeaderLine,    // a status line, then one header line without end
        Interim,       // interim answers ("100 Continue") without end
        PackedNothing, // a gzip body of empty blocks without end: no content, ever
    };

    explicit EndlessHttpServer(Shape shape = Shape::Body);
    ~EndlessHttpServer();
    EndlessHttpServer(const EndlessHttpServer&) = delete;
    EndlessHttpServer& operator=(const EndlessHttpServer&) = delete;

    [[nodiscard]] QString url() const;
    // Returns the bytes written so far, over all connections.
    [[nodiscard]] long long sent() const { return sent_.load(); }

private:
    void serve();

    Shape shape_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<long long> sent_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <memory>

// Unpacks a gzip or deflate content encoding as its bytes come, never past
// a limit: a small body that unpacks to gigabytes stops at the limit.
class Inflater {
public:
    enum class Result { More, Done, Bad, TooLong };

    Inflater();
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Unpacks `in` onto `out`, which may not grow past `maxOut` bytes.
    Result feed(QByteArrayView in, QByteArray& out, qint64 maxOut);

private:
    struct Stream;
    std::unique_ptr<Stream> stream_;
};

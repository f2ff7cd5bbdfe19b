#include "ui/network/inflater.h"

#include <zlib.h>

#include <algorithm>

namespace {
constexpr qsizetype kStep = 64 * 1024;
// zlib or gzip, told apart by their headers.
constexpr int kWrappedWindow = 15 + 32;
// "deflate" as some servers send it: without the zlib wrapper.
constexpr int kRawWindow = -15;
} // namespace

struct Inflater::Stream {
    z_stream z{};
    bool open = false;
    bool raw = false;
    bool producedAny = false;
    bool ended = false;

    bool start(int window) {
        z = z_stream{};
        open = inflateInit2(&z, window) == Z_OK;
        return open;
    }
    ~Stream() {
        if (open) {
            inflateEnd(&z);
        }
    }
};

Inflater::Inflater() : stream_(std::make_unique<Stream>()) {
    stream_->start(kWrappedWindow);
}

Inflater::~Inflater() = default;

Inflater::Result Inflater::feed(QByteArrayView in, QByteArray& out, qint64 maxOut) {
    Stream& s = *stream_;
    if (s.ended) {
        return Result::Done;
    }
    if (!s.open) {
        return Result::Bad;
    }
    s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    s.z.avail_in = static_cast<uInt>(in.size());
    while (s.z.avail_in > 0) {
        // Unpacked a step at a time, so the limit holds within one feed.
        const qsizetype before = out.size();
        out.resize(before + kStep);
        s.z.next_out = reinterpret_cast<Bytef*>(out.data() + before);
        s.z.avail_out = static_cast<uInt>(kStep);
        const int rc = inflate(&s.z, Z_NO_FLUSH);
        out.resize(before + (kStep - static_cast<qsizetype>(s.z.avail_out)));
        if (out.size() > before) {
            s.producedAny = true;
        }
        if (out.size() > maxOut) {
            return Result::TooLong;
        }
        if (rc == Z_DATA_ERROR && !s.producedAny && !s.raw) {
            // No header of either kind: a bare deflate stream. Start again.
            inflateEnd(&s.z);
            s.raw = true;
            if (!s.start(kRawWindow)) {
                return Result::Bad;
            }
            s.z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
            s.z.avail_in = static_cast<uInt>(in.size());
            continue;
        }
        if (rc == Z_STREAM_END) {
            // Another gzip member may follow; anything else after the end
            // (padding some servers add) is not content.
            const bool member =
                s.z.avail_in >= 2 && s.z.next_in[0] == 0x1f && s.z.next_in[1] == 0x8b;
            if (!member) {
                s.ended = true;
                return Result::Done;
            }
            inflateReset(&s.z);
            continue;
        }
        if (rc != Z_OK && rc != Z_BUF_ERROR) {
            return Result::Bad;
        }
        if (rc == Z_BUF_ERROR && s.z.avail_out > 0) {
            break; // needs more input
        }
    }
    return Result::More;
}

/*
 * Parses the chunked coding as a small state machine that keeps its place between calls to feed(),
 * so a size line, a chunk or a trailer may be split across any number of feeds. Partial lines wait
 * in line_, chunk bytes go straight to out, and once bad_ is set every later feed returns Bad.
 */
#include "ui/network/chunked_body.h"

#include <algorithm>

namespace {
// A size with its extensions, or one trailer field.
constexpr qsizetype kMaxLine = 4096;
} // namespace

bool ChunkedBody::takeLine(QByteArrayView& in) {
    const qsizetype feed = in.indexOf('\n');
    const qsizetype take = feed < 0 ? in.size() : feed + 1;
    line_.append(in.first(take));
    in = in.sliced(take);
    // The check comes after appending, so a line whose end has not arrived yet also fails once it
    // passes the cap.
    if (line_.size() > kMaxLine) {
        bad_ = true;
        return false;
    }
    return feed >= 0;
}

ChunkedBody::State ChunkedBody::feed(QByteArrayView in, QByteArray& out) {
    while (!in.isEmpty() && !bad_) {
        switch (step_) {
        case Step::Size: {
            if (!takeLine(in)) {
                break;
            }
            QByteArray size = line_.trimmed();
            line_.clear();
            if (const qsizetype semicolon = size.indexOf(';'); semicolon >= 0) {
                size.truncate(semicolon);
            }
            bool ok = false;
            left_ = size.trimmed().toLongLong(&ok, 16);
            // At most 15 hex digits keeps the size within 60 bits, so toLongLong cannot overflow.
            // For example, "1a;ext=x\r\n" leaves "1a", a chunk of 26 bytes.
            if (!ok || left_ < 0 || size.trimmed().size() > 15) {
                bad_ = true;
                break;
            }
            step_ = left_ == 0 ? Step::Trailer : Step::Data;
            break;
        }
        case Step::Data: {
            const qsizetype take = static_cast<qsizetype>(std::min<qint64>(left_, in.size()));
            out.append(in.first(take));
            in = in.sliced(take);
            left_ -= take;
            if (left_ == 0) {
                step_ = Step::DataEnd;
            }
            break;
        }
        case Step::DataEnd:
            if (!takeLine(in)) {
                break;
            }
            // The line after a chunk's data must hold nothing but its line end.
            bad_ = !line_.trimmed().isEmpty();
            line_.clear();
            step_ = Step::Size;
            break;
        case Step::Trailer:
            if (!takeLine(in)) {
                break;
            }
            if (line_.trimmed().isEmpty()) {
                return State::Done;
            }
            line_.clear();
            break;
        }
    }
    return bad_ ? State::Bad : State::More;
}

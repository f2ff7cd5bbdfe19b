/*
 * Splits an HTTP response head into its status and fields, with the names lowercased and the
 * values trimmed, reading at most maxBytes. readHttpHead() reports Incomplete until the blank line
 * arrives, and used tells the caller where the body begins.
 */
#include "ui/network/http_head.h"

namespace {

// Returns the index just past the empty line that ends the head, or -1.
qsizetype headEnd(QByteArrayView bytes) {
    // Each line end is tested for a blank line after it, bare or with CR. In "HTTP/1.1 200
    // OK\r\n\r\n" the first '\n' is at 16 and 17–18 hold "\r\n", giving 19.
    for (qsizetype at = bytes.indexOf('\n'); at >= 0; at = bytes.indexOf('\n', at + 1)) {
        const qsizetype next = at + 1;
        if (next < bytes.size() && bytes[next] == '\n') {
            return next + 1;
        }
        if (next + 1 < bytes.size() && bytes[next] == '\r' && bytes[next + 1] == '\n') {
            return next + 2;
        }
    }
    return -1;
}

// "HTTP/1.1 200 OK" -> 200.
std::optional<int> statusOf(QByteArrayView line) {
    // Index 8 is the space after "HTTP/1.x" and 9 to 11 hold the code; a reason phrase, if any,
    // must start with a space at 12.
    if (!line.startsWith("HTTP/1.") || line.size() < 12 || line[8] != ' ') {
        return std::nullopt;
    }
    bool ok = false;
    const int status = line.sliced(9, 3).toInt(&ok);
    if (!ok || status < 100 || status > 999 || (line.size() > 12 && line[12] != ' ')) {
        return std::nullopt;
    }
    return status;
}

} // namespace

QList<QByteArray> HttpHead::values(QByteArrayView name) const {
    QList<QByteArray> out;
    for (const auto& [n, v] : fields) {
        if (n == name) {
            out << v;
        }
    }
    return out;
}

std::optional<QByteArray> HttpHead::value(QByteArrayView name) const {
    const QList<QByteArray> all = values(name);
    // Repeated fields with one shared value count as that value; fields that disagree count as
    // none.
    if (all.isEmpty() || std::any_of(all.begin(), all.end(),
                                     [&all](const QByteArray& v) { return v != all.first(); })) {
        return std::nullopt;
    }
    return all.first();
}

HeadRead readHttpHead(QByteArrayView bytes, qsizetype maxBytes) {
    HeadRead read;
    const qsizetype end = headEnd(bytes.first(std::min(bytes.size(), maxBytes)));
    if (end < 0) {
        // Only the first maxBytes are searched. That many bytes without an end are Bad; fewer may
        // still be completed.
        read.state = bytes.size() >= maxBytes ? HeadRead::State::Bad : HeadRead::State::Incomplete;
        return read;
    }
    read.state = HeadRead::State::Bad;
    const QList<QByteArray> lines = bytes.first(end).toByteArray().split('\n');
    const auto status = statusOf(QByteArrayView(lines.first()).trimmed());
    if (!status) {
        return read;
    }
    read.head.status = *status;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        if (line.isEmpty()) {
            continue;
        }
        const qsizetype colon = line.indexOf(':');
        // A line with no colon, or with nothing before its colon, makes the whole head Bad.
        if (colon <= 0) {
            return read;
        }
        read.head.fields.append(
            {line.first(colon).trimmed().toLower(), line.sliced(colon + 1).trimmed()});
    }
    read.state = HeadRead::State::Done;
    read.used = end;
    return read;
}

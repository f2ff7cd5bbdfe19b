#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>

#include <optional>
#include <utility>

// The head of an HTTP/1 response: its status and its header fields.
struct HttpHead {
    int status = 0;
    QList<std::pair<QByteArray, QByteArray>> fields; // names in lower case, values trimmed

    // Returns every value of the field `name` (lower case), in order.
    [[nodiscard]] QList<QByteArray> values(QByteArrayView name) const;
    // Returns the one value of `name`: nothing when it is missing or given
    // twice with different values.
    [[nodiscard]] std::optional<QByteArray> value(QByteArrayView name) const;
};

// What reading a head from the front of the bytes received found.
struct HeadRead {
    enum class State {
        Incomplete, // the head goes on past what has arrived
        Done,       // `head` holds it, `used` bytes long
        Bad,        // not a response head, or one longer than allowed
    };
    State state = State::Incomplete;
    HttpHead head;
    qsizetype used = 0;
};

// Reads the response head at the front of `bytes`: a status line, then
// header fields up to an empty line (CR LF or bare LF line ends). A head
// longer than `maxBytes` is Bad, whether it ends later or never.
[[nodiscard]] HeadRead readHttpHead(QByteArrayView bytes, qsizetype maxBytes);

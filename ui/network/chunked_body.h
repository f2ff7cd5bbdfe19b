#pragma once

#include <QByteArray>
#include <QByteArrayView>

// Undoes the chunked transfer coding of a response body as its bytes come:
// sizes in hexadecimal on lines of their own, each followed by its data, a
// size of 0 and trailer lines closing the body. A size line or trailer
// longer than a line can fairly be is no chunked body.
class ChunkedBody {
public:
    enum class State { More, Done, Bad };

    // Takes the next bytes of the body and appends what they carry to
    // `out`. Returns Done once the last chunk and trailer have been read
    // (what follows is not the body's), Bad when it cannot be read.
    State feed(QByteArrayView in, QByteArray& out);

private:
    enum class Step { Size, Data, DataEnd, Trailer };
    // Takes bytes up to a line's end into line_; true when it is whole.
    bool takeLine(QByteArrayView& in);

    Step step_ = Step::Size;
    QByteArray line_;
    qint64 left_ = 0; // data bytes still to come in this chunk
    bool bad_ = false;
};

#pragma once

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QObject>
#include <QRect>

#include <cstdint>

class QWidget;
struct xcb_connection_t;

// Moves (and sizes) the mascot's frameless top-level windows on X11, in
// screen pixels, with one ConfigureWindow request each, and keeps the X
// server from telling the program about it: a window moved several times a
// second all day would otherwise wake the program for every move (the
// server's ConfigureNotify, a window manager's copy of it), only for Qt to
// learn what the program knows already. Such a window hears nothing of its
// structure while it is mapped; Qt still sees it map, which it waits for.
// Qt's idea of its geometry then lags, which nothing here uses: mouse events
// carry screen coordinates. Elsewhere, before a window is shown and on a
// scaled desktop (X11 requests speak device pixels), Qt moves it.
class WindowMover : public QObject, public QAbstractNativeEventFilter {
public:
    WindowMover();
    ~WindowMover() override;
    WindowMover(const WindowMover&) = delete;
    WindowMover& operator=(const WindowMover&) = delete;

    // Makes `window` quiet from its next map on (see above).
    void quiet(QWidget& window);

    // Queue the move (and resize); flush() sends what was queued, so the
    // moves of one tick go out together.
    void move(QWidget& window, QPoint topLeft);
    void place(QWidget& window, QRect geometry);
    void flush();

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    [[nodiscard]] bool byQt(const QWidget& window) const;
    void configure(const QWidget& window, uint16_t fields, const uint32_t* values);
    void setListening(quint32 window, bool structure);

    xcb_connection_t* c_ = nullptr; // null off X11
    QHash<quint32, QWidget*> quiet_;
};

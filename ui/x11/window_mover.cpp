/*
 * Sends moves and resizes of top-level windows straight to the X server as ConfigureWindow
 * requests, and silences the structure events those moves would echo back. quiet() installs a Qt
 * event filter; on the window's Show event its id is recorded and StructureNotify is added to its
 * event mask, so Qt still hears the coming map. The native filter then takes StructureNotify off
 * again once that map arrives. move() and place() hand the work to Qt's own geometry calls
 * whenever byQt() says so, and otherwise only queue requests until flush() sends them.
 */
#include "ui/x11/window_mover.h"

#include "ui/x11/xcb_connection.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

WindowMover::WindowMover() {
    c_ = qtXcbConnection();
    if (c_) {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
}

WindowMover::~WindowMover() {
    // The application object may already be gone when the mover is destroyed; removing the filter
    // is then skipped.
    if (c_ && QCoreApplication::instance()) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
}

void WindowMover::quiet(QWidget& window) {
    if (c_) {
        window.installEventFilter(this);
    }
}

bool WindowMover::eventFilter(QObject* watched, QEvent* event) {
    // The show event comes after the native window exists and before it
    // maps: Qt hears the map and what the window manager does on it.
    if (event->type() == QEvent::Show) {
        auto* window = static_cast<QWidget*>(watched);
        const auto id = static_cast<quint32>(window->winId());
        quiet_.insert(id, window);
        setListening(id, true);
    }
    return false;
}

bool WindowMover::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* e = static_cast<const xcb_generic_event_t*>(message);
    if ((e->response_type & 0x7F) == XCB_MAP_NOTIFY) {
        const auto* map = reinterpret_cast<const xcb_map_notify_event_t*>(e);
        // Requiring event to equal window picks the copy delivered for the window's own
        // StructureNotify selection, not one sent to a parent that selected SubstructureNotify.
        if (quiet_.contains(map->window) && map->event == map->window) {
            // Mapped, and Qt sees it: from now on no news of moves.
            setListening(map->window, false);
        }
    }
    return false;
}

void WindowMover::setListening(quint32 window, bool structure) {
    xcb_get_window_attributes_reply_t* attributes =
        xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, window), nullptr);
    if (!attributes) {
        return;
    }
    // The current mask is read first and only the one bit is changed, so the other selections Qt
    // made on the window stay in place; if the window is gone the reply is null and nothing
    // changes.
    uint32_t events = attributes->your_event_mask;
    std::free(attributes);
    if (structure) {
        events |= XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    } else {
        events &= ~uint32_t(XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    }
    xcb_change_window_attributes(c_, window, XCB_CW_EVENT_MASK, &events);
    xcb_flush(c_);
}

bool WindowMover::byQt(const QWidget& window) const {
    // Any of these cases leaves the move to Qt: no X connection, a hidden or not yet created
    // window, or a scaled desktop.
    return !c_ || !window.isVisible() || !window.testAttribute(Qt::WA_WState_Created) ||
           window.devicePixelRatioF() != 1.0;
}

void WindowMover::configure(const QWidget& window, uint16_t fields, const uint32_t* values) {
    xcb_configure_window(c_, static_cast<xcb_window_t>(window.winId()), fields, values);
}

void WindowMover::move(QWidget& window, QPoint topLeft) {
    if (byQt(window)) {
        window.move(topLeft);
        return;
    }
    const uint32_t values[] = {static_cast<uint32_t>(topLeft.x()),
                               static_cast<uint32_t>(topLeft.y())};
    configure(window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, values);
}

void WindowMover::place(QWidget& window, QRect geometry) {
    if (byQt(window)) {
        window.setGeometry(geometry);
        return;
    }
    // The value list follows the order of the mask bits: x, y, width, height.
    const uint32_t values[] = {
        static_cast<uint32_t>(geometry.x()), static_cast<uint32_t>(geometry.y()),
        static_cast<uint32_t>(geometry.width()), static_cast<uint32_t>(geometry.height())};
    configure(window,
              XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH |
                  XCB_CONFIG_WINDOW_HEIGHT,
              values);
}

void WindowMover::flush() {
    if (c_) {
        xcb_flush(c_);
    }
}

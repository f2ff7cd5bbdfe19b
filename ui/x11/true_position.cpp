/*
 * Asks the X server, in one round trip, where a created window's top-left corner sits in
 * root-window coordinates, giving nothing when Qt has no X connection, the window is not yet
 * created or it is scaled.
 */
#include "ui/x11/true_position.h"

#include "ui/x11/xcb_connection.h"

#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>

std::optional<QPoint> truePosition(QWidget& window) {
    xcb_connection_t* c = qtXcbConnection();
    // A device pixel ratio other than 1 is refused because the server answers in device pixels,
    // which would not match Qt's logical ones.
    if (!c || !window.testAttribute(Qt::WA_WState_Created) || window.devicePixelRatioF() != 1.0) {
        return std::nullopt;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    xcb_translate_coordinates_reply_t* reply = xcb_translate_coordinates_reply(
        c, xcb_translate_coordinates(c, static_cast<xcb_window_t>(window.winId()), root, 0, 0),
        nullptr);
    if (!reply) {
        return std::nullopt;
    }
    const QPoint at(reply->dst_x, reply->dst_y);
    std::free(reply);
    return at;
}

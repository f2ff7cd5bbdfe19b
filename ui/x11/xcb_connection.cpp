/*
 * Wraps a few requests shared by the X11 code: finding Qt's own connection, fetching an atom, and
 * widening a window's event mask by reading the mask already selected and writing back the union.
 */
#include "ui/x11/xcb_connection.h"

#include <QGuiApplication>

xcb_connection_t* qtXcbConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t internAtom(xcb_connection_t* c, const QByteArray& name) {
    const Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        c, xcb_intern_atom(c, 0, static_cast<uint16_t>(name.size()), name.constData()), nullptr)};
    return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

void listenAlso(xcb_connection_t* c, xcb_window_t window, uint32_t mask) {
    const Freed<xcb_get_window_attributes_reply_t> attrs{
        xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr)};
    // When the attribute query fails, the old mask counts as zero, so only `mask` is then
    // selected.
    const uint32_t all = (attrs ? attrs->your_event_mask : 0U) | mask;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &all);
    xcb_flush(c);
}

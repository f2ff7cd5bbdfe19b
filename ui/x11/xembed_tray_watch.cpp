/*
 * Finds the root window of the screen named by DISPLAY and that screen's tray selection atom. It
 * reports a tray at once when the selection already has an owner. Otherwise it watches client
 * messages on the root for a MANAGER announcement naming that selection. The callback runs at most
 * once.
 */
#include "ui/x11/xembed_tray_watch.h"

#include "ui/x11/xcb_connection.h"

#include <QCoreApplication>

#include <cstdlib>

namespace {

// The screen Qt opened, as DISPLAY names it (":1.0" is screen 0).
int screenNumber() {
    char* host = nullptr;
    int display = 0;
    int screen = 0;
    const int parsed = xcb_parse_display(qgetenv("DISPLAY").constData(), &host, &display, &screen);
    std::free(host);
    // When DISPLAY cannot be parsed, screen 0 is used.
    return parsed != 0 ? screen : 0;
}

} // namespace

std::unique_ptr<XEmbedTrayWatch> XEmbedTrayWatch::create(std::function<void()> appeared) {
    xcb_connection_t* c = qtXcbConnection();
    if (c == nullptr) {
        return nullptr;
    }
    const int number = screenNumber();
    auto it = xcb_setup_roots_iterator(xcb_get_setup(c));
    // A screen number past the last screen leaves rem at 0, and then no watch is made.
    for (int i = 0; i < number && it.rem > 0; ++i) {
        xcb_screen_next(&it);
    }
    if (it.rem == 0) {
        return nullptr;
    }
    const xcb_atom_t selection = internAtom(c, "_NET_SYSTEM_TRAY_S" + QByteArray::number(number));
    std::unique_ptr<XEmbedTrayWatch> watch(
        new XEmbedTrayWatch(c, it.data->root, selection, std::move(appeared)));
    const Freed<xcb_get_selection_owner_reply_t> owner{
        xcb_get_selection_owner_reply(c, xcb_get_selection_owner(c, selection), nullptr)};
    if (owner && owner->owner != XCB_WINDOW_NONE) {
        watch->tell();
        return watch;
    }
    // A tray that takes the selection says so to every client listening on
    // the root window.
    QCoreApplication::instance()->installNativeEventFilter(watch.get());
    listenAlso(c, watch->root_, XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    return watch;
}

XEmbedTrayWatch::XEmbedTrayWatch(xcb_connection_t* c, xcb_window_t root, xcb_atom_t selection,
                                 std::function<void()> appeared)
    : c_(c), root_(root), selection_(selection), manager_(internAtom(c, "MANAGER")),
      appeared_(std::move(appeared)) {}

XEmbedTrayWatch::~XEmbedTrayWatch() {
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool XEmbedTrayWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !appeared_) {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit marks events sent by another client, as a tray's announcement is, so it is
    // masked off before comparing.
    if ((event->response_type & 0x7F) != XCB_CLIENT_MESSAGE) {
        return false;
    }
    const auto* m = reinterpret_cast<const xcb_client_message_event_t*>(event);
    // In a MANAGER message the second 32-bit word carries the selection atom, so announcements for
    // other screens' trays are ignored.
    if (m->window == root_ && m->type == manager_ && m->format == 32 &&
        m->data.data32[1] == selection_) {
        tell();
    }
    // Always returns false, so Qt still handles every event.
    return false;
}

void XEmbedTrayWatch::tell() {
    // std::exchange empties appeared_ before the call, so a later announcement, or one arriving
    // while appeared runs, finds nothing to call.
    if (const std::function<void()> appeared = std::exchange(appeared_, {})) {
        appeared();
    }
}

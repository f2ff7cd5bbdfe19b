#pragma once

#include <QByteArray>

#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

// What every part that talks to the X server directly shares: Qt's own
// connection, replies that free themselves, atoms, and listening on a
// window Qt also listens on.

// The connection Qt opened; null where Qt does not run on an X server.
[[nodiscard]] xcb_connection_t* qtXcbConnection();

struct FreeXcbReply {
    void operator()(void* p) const { std::free(p); }
};
// A reply of the X server, freed when it goes.
template <typename T> using Freed = std::unique_ptr<T, FreeXcbReply>;

// Returns the atom named `name`, or XCB_ATOM_NONE when the server does not
// answer. Waits for the server.
[[nodiscard]] xcb_atom_t internAtom(xcb_connection_t* c, const QByteArray& name);

// Adds `mask` to the events this connection hears from `window`, keeping
// those it (that is, Qt) already selected there.
void listenAlso(xcb_connection_t* c, xcb_window_t window, uint32_t mask);

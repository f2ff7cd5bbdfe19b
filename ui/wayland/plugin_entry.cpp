// The two functions the program looks up in this library (see
// ui/wayland/wayland_plugin.h).

#include "ui/wayland/wayland_backend.h"
#include "ui/wayland/wayland_display.h"
#include "ui/wayland/wayland_plugin.h"

extern "C" {

__attribute__((visibility("default"))) bool sanpo_wayland_offers_layer_shell() {
    return WaylandDisplay::connect() != nullptr;
}

__attribute__((visibility("default"))) DesktopBackend* sanpo_wayland_backend() {
    std::unique_ptr<WaylandDisplay> display = WaylandDisplay::connect();
    return display ? new WaylandBackend(std::move(display)) : nullptr;
}
}

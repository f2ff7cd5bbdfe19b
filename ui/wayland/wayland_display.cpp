/*
 * Opens a separate Wayland connection, binds the globals the registry announces, and passes
 * outputs and seats to WaylandOutputs and WaylandSeats. connect does start-up with blocking
 * roundtrips. watch then moves event handling onto Qt's loop: readEvents reads and dispatches, and
 * flush sends requests, arming a write notifier only while the socket is full. lost disables both
 * notifiers when the connection fails.
 */
#include "ui/wayland/wayland_display.h"

#include "ui/wayland/wayland_outputs.h"
#include "ui/wayland/wayland_seat.h"

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "wlr-foreign-toplevel-management-unstable-v1-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"
#include "xdg-output-unstable-v1-client.h"

#include <QSocketNotifier>

#include <wayland-client.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
        uint32_t wanted) {
    // Binding the lower of the offered and wanted versions keeps requests within what both sides
    // know; for example, offered 5 and wanted 4 binds 4.
    return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

} // namespace

std::unique_ptr<WaylandDisplay> WaylandDisplay::connect() {
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        return nullptr;
    }
    // Static so the listener outlives connect; the registry keeps only its address.
    static constexpr wl_registry_listener kRegistry{&global, &globalRemove};
    std::unique_ptr<WaylandDisplay> d(new WaylandDisplay(display));
    d->registry_ = wl_display_get_registry(display);
    wl_registry_add_listener(d->registry_, &kRegistry, d.get());
    // The globals, then what binding them brought (outputs' descriptions,
    // seats' devices).
    d->roundtrip();
    d->roundtrip();
    if (!d->compositor_ || !d->shm_ || !d->layerShell_) {
        // Returning here drops d, whose destructor frees whatever was bound and disconnects.
        return nullptr;
    }
    return d;
}

WaylandDisplay::WaylandDisplay(wl_display* display)
    : display_(display), outputs_(std::make_unique<WaylandOutputs>()),
      seats_(std::make_unique<WaylandSeats>()) {}

WaylandDisplay::~WaylandDisplay() {
    // The notifiers go first so no callback runs during teardown. Outputs and seats free their
    // proxies before the display disconnects.
    reader_.reset();
    writer_.reset();
    seats_.reset();
    outputs_.reset();
    if (toplevels_) {
        zwlr_foreign_toplevel_manager_v1_destroy(toplevels_);
    }
    if (xdgOutputs_) {
        zxdg_output_manager_v1_destroy(xdgOutputs_);
    }
    if (fractional_) {
        wp_fractional_scale_manager_v1_destroy(fractional_);
    }
    if (viewporter_) {
        wp_viewporter_destroy(viewporter_);
    }
    if (layerShell_) {
        // A layer shell bound below the version with the destroy request has only its client-side
        // proxy freed.
        if (layerShellVersion_ >= ZWLR_LAYER_SHELL_V1_DESTROY_SINCE_VERSION) {
            zwlr_layer_shell_v1_destroy(layerShell_);
        } else {
            wl_proxy_destroy(reinterpret_cast<wl_proxy*>(layerShell_));
        }
    }
    if (shm_) {
        wl_shm_destroy(shm_);
    }
    if (compositor_) {
        wl_compositor_destroy(compositor_);
    }
    if (registry_) {
        wl_registry_destroy(registry_);
    }
    wl_display_disconnect(display_);
}

void WaylandDisplay::global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                            uint32_t version) {
    auto& d = *static_cast<WaylandDisplay*>(data);
    const auto is = [interface](const wl_interface& i) {
        return std::strcmp(interface, i.name) == 0;
    };
    if (is(wl_compositor_interface)) {
        // Version 4: damage in buffer coordinates.
        d.compositor_ = bind<wl_compositor>(registry, name, wl_compositor_interface, version, 4);
    } else if (is(wl_shm_interface)) {
        d.shm_ = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (is(zwlr_layer_shell_v1_interface)) {
        d.layerShell_ =
            bind<zwlr_layer_shell_v1>(registry, name, zwlr_layer_shell_v1_interface, version, 4);
        // Kept so the destructor and callers know which requests the bound layer shell has.
        d.layerShellVersion_ = std::min<uint32_t>(version, 4);
    } else if (is(wp_viewporter_interface)) {
        d.viewporter_ = bind<wp_viewporter>(registry, name, wp_viewporter_interface, version, 1);
    } else if (is(wp_fractional_scale_manager_v1_interface)) {
        d.fractional_ = bind<wp_fractional_scale_manager_v1>(
            registry, name, wp_fractional_scale_manager_v1_interface, version, 1);
    } else if (is(zxdg_output_manager_v1_interface)) {
        d.xdgOutputs_ = bind<zxdg_output_manager_v1>(registry, name,
                                                     zxdg_output_manager_v1_interface, version, 3);
        // The output manager may come after some outputs; this gives those outputs their logical
        // descriptions too.
        d.outputs_->setLogicalDescriptions(d.xdgOutputs_);
    } else if (is(zwlr_foreign_toplevel_manager_v1_interface)) {
        // Version 2: the fullscreen state.
        if (version >= 2) {
            d.toplevels_ = bind<zwlr_foreign_toplevel_manager_v1>(
                registry, name, zwlr_foreign_toplevel_manager_v1_interface, version, 3);
        }
    } else if (is(wl_output_interface)) {
        d.outputs_->add(registry, name, version);
    } else if (is(wl_seat_interface)) {
        d.seats_->add(registry, name, version);
    }
}

void WaylandDisplay::globalRemove(void* data, wl_registry*, uint32_t name) {
    auto& d = *static_cast<WaylandDisplay*>(data);
    // A removed global is handed to outputs, then to seats; removals of the other globals are
    // ignored.
    if (!d.outputs_->remove(name)) {
        d.seats_->remove(name);
    }
}

void WaylandDisplay::roundtrip() {
    if (wl_display_roundtrip(display_) < 0) {
        // Before watch has made the read notifier, lost prints nothing.
        lost();
    }
}

void WaylandDisplay::watch() {
    reader_ = std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Read);
    QObject::connect(reader_.get(), &QSocketNotifier::activated, this, &WaylandDisplay::readEvents);
    // Events read during start-up may be waiting.
    wl_display_dispatch_pending(display_);
    // Sends whatever the dispatched handlers requested.
    flush();
}

void WaylandDisplay::readEvents() {
    // prepare_read refuses while events are already queued, so those are dispatched before
    // reading.
    while (wl_display_prepare_read(display_) != 0) {
        wl_display_dispatch_pending(display_);
    }
    if (wl_display_read_events(display_) < 0) {
        lost();
        return;
    }
    wl_display_dispatch_pending(display_);
    // Requests made by the handlers go out now rather than waiting for the next flush.
    flush();
}

void WaylandDisplay::flush() {
    if (wl_display_flush(display_) >= 0) {
        if (writer_) {
            // Once everything has gone out, the write notifier is turned off so a writable socket
            // stops waking the loop.
            writer_->setEnabled(false);
        }
        return;
    }
    if (errno != EAGAIN) {
        lost();
        return;
    }
    // The socket is full: the rest goes once the compositor has read some.
    if (!writer_) {
        writer_ =
            std::make_unique<QSocketNotifier>(wl_display_get_fd(display_), QSocketNotifier::Write);
        // The notifier calls flush again when the socket can take more, and flush disables it once
        // everything is sent.
        QObject::connect(writer_.get(), &QSocketNotifier::activated, this, &WaylandDisplay::flush);
    }
    writer_->setEnabled(true);
}

void WaylandDisplay::lost() {
    // The message appears only once, because the read notifier is disabled right after.
    if (reader_ && reader_->isEnabled()) {
        std::fprintf(stderr, "sanpo: the connection to the Wayland compositor broke (%s).\n",
                     std::strerror(wl_display_get_error(display_)));
    }
    if (reader_) {
        reader_->setEnabled(false);
    }
    if (writer_) {
        writer_->setEnabled(false);
    }
}

/*
 * Binds each announced wl_output, with an xdg-output logical description when the manager exists,
 * and keeps what their events report in heap-held Output records used as listener data. Events
 * fill position, mode, scale, name and logical area. Each done recomputes the logical rectangle
 * and readiness, then emits changed. at picks a ready output by point, and find looks one up by
 * proxy.
 */
#include "ui/wayland/wayland_outputs.h"

#include "core/monitors.h"
#include "xdg-output-unstable-v1-client.h"

#include <wayland-client.h>

#include <algorithm>

namespace {
using Output = WaylandOutputs::Output;
Output& of(void* data) {
    return *static_cast<Output*>(data);
}
} // namespace

struct OutputListeners {
    static void geometry(void* data, wl_output*, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                         const char*, const char*, int32_t) {
        of(data).position = {x, y};
    }
    static void mode(void* data, wl_output*, uint32_t flags, int32_t width, int32_t height,
                     int32_t) {
        // Only the current mode is the size the output shows; other advertised modes are ignored.
        if (flags & WL_OUTPUT_MODE_CURRENT) {
            of(data).modeSize = {width, height};
        }
    }
    static void done(void* data, wl_output*) { of(data).owner->done(of(data)); }
    static void scale(void* data, wl_output*, int32_t factor) {
        // A scale below 1 becomes 1, so done never divides by zero.
        of(data).scale = std::max(1, factor);
    }
    static void name(void* data, wl_output*, const char* name) {
        of(data).name = QString::fromUtf8(name);
    }
    static void description(void*, wl_output*, const char*) {}

    static void logicalPosition(void* data, zxdg_output_v1*, int32_t x, int32_t y) {
        of(data).logical.moveTopLeft({x, y});
    }
    static void logicalSize(void* data, zxdg_output_v1*, int32_t width, int32_t height) {
        of(data).logical.setSize({width, height});
    }
    // Older descriptions end their changes with their own done; newer ones
    // with the output's.
    static void xdgDone(void* data, zxdg_output_v1*) { of(data).owner->done(of(data)); }
    static void xdgName(void* data, zxdg_output_v1*, const char* name) {
        of(data).name = QString::fromUtf8(name);
    }
    static void xdgDescription(void*, zxdg_output_v1*, const char*) {}

    static constexpr wl_output_listener output{geometry, mode, done, scale, name, description};
    static constexpr zxdg_output_v1_listener logical{logicalPosition, logicalSize, xdgDone, xdgName,
                                                     xdgDescription};
};

WaylandOutputs::~WaylandOutputs() {
    for (const auto& o : outputs_) {
        if (o->xdg) {
            zxdg_output_v1_destroy(o->xdg);
        }
        wl_output_destroy(o->output);
    }
}

void WaylandOutputs::add(wl_registry* registry, uint32_t global, uint32_t version) {
    auto o = std::make_unique<Output>();
    o->owner = this;
    o->global = global;
    o->output = static_cast<wl_output*>(
        wl_registry_bind(registry, global, &wl_output_interface, std::min<uint32_t>(version, 4)));
    wl_output_add_listener(o->output, &OutputListeners::output, o.get());
    // Outputs announced after the xdg manager get their description here; earlier ones get it from
    // setLogicalDescriptions.
    describeLogically(*o);
    outputs_.push_back(std::move(o));
}

bool WaylandOutputs::remove(uint32_t global) {
    const auto it = std::find_if(outputs_.begin(), outputs_.end(),
                                 [global](const auto& o) { return o->global == global; });
    if (it == outputs_.end()) {
        return false;
    }
    if ((*it)->xdg) {
        zxdg_output_v1_destroy((*it)->xdg);
    }
    // release also tells the compositor the output is no longer used; without it, only the proxy
    // is destroyed.
    if (wl_output_get_version((*it)->output) >= WL_OUTPUT_RELEASE_SINCE_VERSION) {
        wl_output_release((*it)->output);
    } else {
        wl_output_destroy((*it)->output);
    }
    outputs_.erase(it);
    emit changed();
    return true;
}

void WaylandOutputs::setLogicalDescriptions(zxdg_output_manager_v1* manager) {
    xdgManager_ = manager;
    for (const auto& o : outputs_) {
        describeLogically(*o);
    }
}

void WaylandOutputs::describeLogically(Output& o) {
    // The !o.xdg check stops a second xdg object when setLogicalDescriptions revisits an output
    // that already has one.
    if (xdgManager_ && !o.xdg) {
        o.xdg = zxdg_output_manager_v1_get_xdg_output(xdgManager_, o.output);
        zxdg_output_v1_add_listener(o.xdg, &OutputListeners::logical, &o);
    }
}

void WaylandOutputs::done(Output& o) {
    if (!o.xdg && o.modeSize.isValid()) {
        // Without the logical description: the compositor's space is the
        // mode shrunk by the scale (rotation aside).
        o.logical = QRect(o.position, o.modeSize / o.scale);
    }
    // Until its logical area has a size, the output stays not ready and at skips it.
    o.ready = !o.logical.isEmpty();
    emit changed();
}

const Output* WaylandOutputs::at(QPoint point, const wl_output* except) const {
    const auto usable = [except](const Output& o) { return o.ready && o.output != except; };
    std::vector<QRect> areas;
    for (const auto& o : outputs_) {
        if (usable(*o)) {
            areas.push_back(o->logical);
        }
    }
    // The Output is found again by comparing rectangles, so of two usable outputs sharing one, the
    // first listed wins. A rectangle no usable output has gives null.
    const QRect area = monitorFor(areas, point);
    for (const auto& o : outputs_) {
        if (usable(*o) && o->logical == area) {
            return o.get();
        }
    }
    return nullptr;
}

const Output* WaylandOutputs::find(const wl_output* output) const {
    for (const auto& o : outputs_) {
        if (o->output == output) {
            return o.get();
        }
    }
    return nullptr;
}

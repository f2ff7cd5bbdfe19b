/*
 * Drives one layer surface from the state wanted to the state sent. The constructor makes the
 * surface and its roles; the first show() sets the size and margin and commits without a buffer.
 * The compositor's configure, forwarded through the listener table, is acked and calls apply().
 * From then on, show() and scale changes call apply(), which compares each wanted value with what
 * was last sent, sends only the differences and commits once.
 */
#include "ui/wayland/layer_surface.h"

#include "ui/wayland/shm_frames.h"
#include "ui/wayland/wayland_display.h"
#include "ui/wayland/wayland_outputs.h"
#include "ui/wayland/wayland_seat.h"

#include "fractional-scale-v1-client.h"
#include "viewporter-client.h"
#include "wlr-layer-shell-unstable-v1-client.h"

#include <wayland-client.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

// A walk cycles through a few poses and blinks; a balloon changes now and
// then.
constexpr int kCharacterSlots = 24;
constexpr int kBalloonSlots = 3;

// Gets the object back from the listener data, which the constructor sets to this.
LayerSurface& of(void* data) {
    return *static_cast<LayerSurface*>(data);
}

// Size in logical pixels: a 64x64 picture at ratio 2 gives 32x32.
QSize logicalSize(const QImage& picture) {
    return picture.size() / picture.devicePixelRatio();
}

constexpr QPoint kBorder(LayerSurface::kPadding, LayerSurface::kPadding);

// With kPadding 8, a 32x32 frame needs a 48x48 surface.
QSize padded(QSize frame) {
    return frame + QSize(2 * LayerSurface::kPadding, 2 * LayerSurface::kPadding);
}

// Commits needed so that no axis moves more than kPadding: from (0,0) to (20,5) the far side is
// 20, so (20+7)/8 = 3 steps; no move gives 0.
int steps(QPoint from, QPoint to) {
    const int far = std::max(std::abs(to.x() - from.x()), std::abs(to.y() - from.y()));
    return (far + LayerSurface::kPadding - 1) / LayerSurface::kPadding;
}

} // namespace

struct LayerSurfaceListeners {
    // Width and height are ignored: the size is the one show() set.
    static void configure(void* data, zwlr_layer_surface_v1*, uint32_t serial, uint32_t, uint32_t) {
        of(data).configured(serial);
    }
    static void closed(void* data, zwlr_layer_surface_v1*) { emit of(data).closed(); }
    static void preferredScale(void* data, wp_fractional_scale_v1*, uint32_t scale) {
        of(data).preferredScale(scale);
    }

    static constexpr zwlr_layer_surface_v1_listener layer{configure, closed};
    static constexpr wp_fractional_scale_v1_listener fractional{preferredScale};
};

LayerSurface::LayerSurface(WaylandDisplay& display, wl_output* output, SurfaceInput* input,
                           WindowRole role)
    : display_(display), output_(output), input_(input), role_(role) {
    surface_ = wl_compositor_create_surface(display_.compositor());
    // Where the seats hand the pointer and keys on this surface.
    wl_surface_set_user_data(surface_, input);
    layer_ = zwlr_layer_shell_v1_get_layer_surface(display_.layerShell(), surface_, output,
                                                   ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY, "sanpo");
    zwlr_layer_surface_v1_add_listener(layer_, &LayerSurfaceListeners::layer, this);
    // Without the fractional scale global, preferredScale_ stays 0 and apply() uses the output's
    // scale.
    if (display_.fractionalScale()) {
        fractional_ = wp_fractional_scale_manager_v1_get_fractional_scale(
            display_.fractionalScale(), surface_);
        wp_fractional_scale_v1_add_listener(fractional_, &LayerSurfaceListeners::fractional, this);
    }
    if (display_.viewporter()) {
        viewport_ = wp_viewporter_get_viewport(display_.viewporter(), surface_);
    }
    // Anchored top-left, so the margins set later are offsets from the output's corner.
    zwlr_layer_surface_v1_set_anchor(layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP |
                                                 ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT);
    // Placed on the whole output, whatever panels keep free for themselves.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    // An empty input region, so pointer events go to whatever is below.
    if (!input_) {
        wl_region* none = wl_compositor_create_region(display_.compositor());
        wl_surface_set_input_region(surface_, none);
        wl_region_destroy(none);
    }
}

LayerSurface::~LayerSurface() {
    if (input_) {
        display_.seats().forget(input_);
    }
    if (fractional_) {
        wp_fractional_scale_v1_destroy(fractional_);
    }
    if (viewport_) {
        wp_viewport_destroy(viewport_);
    }
    zwlr_layer_surface_v1_destroy(layer_);
    wl_surface_destroy(surface_);
    if (buffer_) {
        wl_buffer_destroy(buffer_);
    }
}

void LayerSurface::show(const DesktopFrame& frame, QPoint at) {
    const bool first = !frame_;
    frame_ = frame;
    origin_ = at;
    if (first) {
        // Set up with the first frame's size and place, then committed
        // without a buffer: the compositor answers with a configure.
        const WaylandOutputs::Output* on = display_.outputs().find(output_);
        size_ = logicalSize(frame.picture);
        // At (1930,100) on an output whose corner is (1920,0), the margin is (2,92); with the
        // output not yet known, it is measured from the desktop's origin.
        margin_ = at - kBorder - (on ? on->logical.topLeft() : QPoint());
        const QSize surface = padded(size_);
        zwlr_layer_surface_v1_set_size(layer_, static_cast<uint32_t>(surface.width()),
                                       static_cast<uint32_t>(surface.height()));
        zwlr_layer_surface_v1_set_margin(layer_, margin_->y(), 0, 0, margin_->x());
        keyboardSent_ = false; // none until a press asks for it
        wl_surface_commit(surface_);
        return;
    }
    apply();
}

void LayerSurface::configured(uint32_t serial) {
    // The ack must come before the commit that applies this configure.
    zwlr_layer_surface_v1_ack_configure(layer_, serial);
    configured_ = true;
    apply();
    display_.flush();
}

void LayerSurface::preferredScale(uint32_t scale) {
    // The scale is in 120ths, so 180 is 1.5; an unchanged value sends nothing.
    if (scale != preferredScale_) {
        preferredScale_ = scale;
        apply();
        display_.flush();
    }
}

void LayerSurface::apply() {
    const WaylandOutputs::Output* on = display_.outputs().find(output_);
    // Nothing is sent until the configure, the first frame and the output's data all exist.
    if (!configured_ || !frame_ || !on) {
        return;
    }
    bool changed = false;
    // Frames of one size: another size takes another surface.
    const QSize size = padded(size_);
    // A fractional scale needs the viewport to map the buffer back.
    const bool fractional = preferredScale_ != 0 && viewport_;
    // A preferred 180 gives 1.5, so a 48-pixel side becomes lround(72.0) = 72 device pixels; with
    // no viewport or no preferred scale, the output's scale is used.
    const double scale = fractional ? preferredScale_ / 120.0 : on->scale;
    const auto device = [scale](int logical) {
        return static_cast<int>(std::lround(logical * scale));
    };
    const QSize pixels(device(size.width()), device(size.height()));
    // New shared memory when the device size changes; clearing pictureKey_ makes the current
    // picture get drawn into it.
    if (!frames_ || frames_->size() != pixels) {
        frames_ =
            ShmFrames::create(display_.shm(), pixels,
                              role_ == WindowRole::Character ? kCharacterSlots : kBalloonSlots);
        pictureKey_.reset();
    }
    wl_buffer* replaced = nullptr;
    // The cache key skips a picture already sent; frames_ is checked because it may be null here.
    if (frames_ && pictureKey_ != frame_->picture.cacheKey()) {
        pictureKey_ = frame_->picture.cacheKey();
        replaced = buffer_;
        // Pixel art by nearest neighbour; the balloon's text smoothly.
        const QRect area(device(kPadding), device(kPadding), device(size_.width()),
                         device(size_.height()));
        buffer_ = frames_->buffer(frame_->picture, area, role_ != WindowRole::Character);
        wl_surface_attach(surface_, buffer_, 0, 0);
        wl_surface_damage_buffer(surface_, 0, 0, INT32_MAX, INT32_MAX);
        changed = true;
    }
    if (scaleSent_ != scale) {
        scaleSent_ = scale;
        // With the viewport, the buffer stays at scale 1 and the destination maps it to the
        // logical size; otherwise the buffer takes the scale as a whole number.
        wl_surface_set_buffer_scale(surface_, fractional ? 1 : static_cast<int32_t>(scale));
        changed = true;
    }
    if (fractional && destination_ != size) {
        destination_ = size;
        wp_viewport_set_destination(viewport_, size.width(), size.height());
        changed = true;
    }
    // Input rectangles are in frame coordinates and are shifted by the padding into surface ones;
    // the key keeps an unchanged outline from being sent again.
    if (input_ && shapeKey_ != frame_->shapeKey) {
        shapeKey_ = frame_->shapeKey;
        wl_region* region = wl_compositor_create_region(display_.compositor());
        for (const QRect& r : frame_->input) {
            wl_region_add(region, r.x() + kPadding, r.y() + kPadding, r.width(), r.height());
        }
        wl_surface_set_input_region(surface_, region);
        wl_region_destroy(region);
        changed = true;
    }
    const QPoint margin = origin_ - kBorder - on->logical.topLeft();
    if (margin_ && *margin_ != margin) {
        // Far moves in steps the surface covers (see the class comment).
        const QPoint from = *margin_;
        const int n = steps(from, margin);
        // From (0,0) to (20,5), n is 3: commits at (7,2) and (13,3), then (20,5) goes below with
        // the other changes.
        for (int i = 1; i < n; ++i) {
            const QPoint step = from + (margin - from) * i / n;
            zwlr_layer_surface_v1_set_margin(layer_, step.y(), 0, 0, step.x());
            wl_surface_commit(surface_);
        }
    }
    // Either the first value or a change; the final margin rides on the single commit below.
    if (margin_ != margin) {
        margin_ = margin;
        zwlr_layer_surface_v1_set_margin(layer_, margin.y(), 0, 0, margin.x());
        changed = true;
    }
    // keyboardSent_ starts false at the first show, so nothing is sent until a press wants the
    // keyboard; layer shells too old for on-demand never get the request.
    if (keyboardSent_ != keyboard_ &&
        display_.layerShellVersion() >=
            ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND_SINCE_VERSION) {
        keyboardSent_ = keyboard_;
        zwlr_layer_surface_v1_set_keyboard_interactivity(
            layer_, keyboard_ ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_ON_DEMAND
                              : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
        changed = true;
    }
    if (changed) {
        wl_surface_commit(surface_);
    }
    if (replaced) {
        // Its pixels stay in their slot, out of reach of new frames for a
        // while: no need to wait for the compositor to release it.
        wl_buffer_destroy(replaced);
    }
    // Emitted once, at the first apply() that has a buffer attached.
    if (buffer_ && !announced_) {
        announced_ = true;
        emit showed();
    }
}

#pragma once

#include "ui/desktop/desktop_window.h"
#include "ui/desktop/window_role.h"

#include <QObject>
#include <QPoint>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

struct wl_buffer;
struct wl_output;
struct wl_surface;
struct wp_fractional_scale_v1;
struct wp_viewport;
struct zwlr_layer_surface_v1;
class ShmFrames;
class SurfaceInput;
class WaylandDisplay;

// One layer surface on the overlay layer of one output, anchored to its
// top-left corner and placed by margins: it shows frames of one size at a
// desktop position, sending only what changed (a margin for a move; a
// buffer from pixels already in shared memory for a frame shown before; an
// input region for a new outline), which the compositor does not answer.
// Its buffers are in the output's own pixels, so pixel art stays crisp at
// any scale.
//
// The surface is a see-through border of kPadding larger than the frame on
// every side, and a move goes in steps of at most that much: some
// compositors (sway before 1.9) repaint the place a layer surface left at
// the wrong spot on outputs away from the desktop's corner, and leave a
// trail; the surface in its new place then always covers the frame's old
// one, which they repaint.
class LayerSurface : public QObject {
    Q_OBJECT
public:
    static constexpr int kPadding = 8;

    // `input` gets the pointer and keyboard on it; null: it lets them all
    // through.
    LayerSurface(WaylandDisplay& display, wl_output* output, SurfaceInput* input, WindowRole role);
    ~LayerSurface() override;
    LayerSurface(const LayerSurface&) = delete;
    LayerSurface& operator=(const LayerSurface&) = delete;

    // Shows `frame` with its top-left corner at `at` (desktop pixels), once
    // the compositor has configured the surface.
    void show(const DesktopFrame& frame, QPoint at);
    // Whether it may take the keyboard (on demand, like a window) or never;
    // sent with the next show().
    void setKeyboard(bool wanted) { keyboard_ = wanted; }

    [[nodiscard]] wl_output* output() const { return output_; }
    // The size of the frames it shows (set by the first one).
    [[nodiscard]] QSize frameSize() const { return size_; }
    // A frame of it is on screen.
    [[nodiscard]] bool showing() const { return buffer_ != nullptr; }
    // Where the frame's top-left corner was last sent, on the desktop.
    [[nodiscard]] QPoint origin() const { return origin_; }
    // A position the seats report on the surface, from the frame's top-left
    // corner.
    [[nodiscard]] static QPointF inFrame(QPointF local) {
        return local - QPointF(kPadding, kPadding);
    }

signals:
    // The compositor will not show it again (its output went away).
    void closed();
    // A frame of it went on screen for the first time.
    void showed();

private:
    void apply();
    void configured(uint32_t serial);
    void preferredScale(uint32_t scale);

    WaylandDisplay& display_;
    wl_output* output_;
    SurfaceInput* input_;
    WindowRole role_;
    wl_surface* surface_ = nullptr;
    zwlr_layer_surface_v1* layer_ = nullptr;
    wp_viewport* viewport_ = nullptr;
    wp_fractional_scale_v1* fractional_ = nullptr;
    bool configured_ = false;

    // What is wanted.
    std::optional<DesktopFrame> frame_;
    QPoint origin_;
    bool keyboard_ = false;
    uint32_t preferredScale_ = 0; // 120ths, from the compositor; 0 = the output's scale

    // What was sent.
    QSize size_; // of the frames
    std::optional<QPoint> margin_;
    std::optional<quint64> shapeKey_;
    std::optional<qint64> pictureKey_;
    std::optional<bool> keyboardSent_;
    std::optional<double> scaleSent_;
    QSize destination_; // of the viewport, where a fractional scale needs one
    wl_buffer* buffer_ = nullptr;
    bool announced_ = false; // showed() was emitted
    std::unique_ptr<ShmFrames> frames_;

    friend struct LayerSurfaceListeners;
};

#include "ui/wayland/layer_window.h"

#include "ui/wayland/layer_surface.h"
#include "ui/wayland/wayland_display.h"
#include "ui/wayland/wayland_outputs.h"

#include <QGuiApplication>
#include <QStyleHints>
#include <QWidget>

#include <linux/input-event-codes.h>

LayerWindow::LayerWindow(WaylandDisplay& display, QWidget& content, WindowRole role,
                         DesktopInput& input)
    : display_(display), content_(content), role_(role), input_(input) {
    // The widget is drawn into the frames; Qt never shows it itself.
    content_.setAttribute(Qt::WA_DontShowOnScreen);
    connect(&display_.outputs(), &WaylandOutputs::changed, this, [this] {
        lostOutput_ = nullptr;
        if (shownOn_ && !display_.outputs().find(shownOn_)) {
            shownOn_ = nullptr;
        }
        apply();
        flush();
    });
}

LayerWindow::~LayerWindow() {
    leaving_.clear();
    carrier_.reset();
    surface_.reset();
    display_.flush();
}

void LayerWindow::present(const DesktopFrame& frame, QPoint at) {
    frame_ = frame;
    at_ = at;
    shown_ = true;
    if (!content_.isVisible()) {
        // Shown to Qt only, so that its children count as visible.
        content_.show();
    }
    apply();
}

void LayerWindow::move(QPoint at) {
    at_ = at;
    apply();
}

void LayerWindow::hide() {
    shown_ = false;
    releaseAll();
    leaving_.clear();
    carrier_.reset();
    surface_.reset();
    content_.hide();
}

void LayerWindow::placeAgain() {
    // The outputs may have moved under the same desktop position.
    apply();
}

void LayerWindow::flush() {
    display_.flush();
}

std::optional<QPoint> LayerWindow::truePosition() {
    const LayerSurface* showing = carrier_ ? carrier_.get() : surface_.get();
    if (!showing || !showing->showing()) {
        return std::nullopt;
    }
    return showing->origin();
}

void LayerWindow::keep(std::unique_ptr<LayerSurface>& slot, wl_output* output, QSize size,
                       bool input) {
    if (slot && slot->output() == output && slot->frameSize() == size) {
        return;
    }
    if (slot && slot->showing()) {
        leaving_.push_back(std::move(slot));
    }
    slot = std::make_unique<LayerSurface>(display_, output, input ? this : nullptr, role_);
    LayerSurface* raw = slot.get();
    connect(raw, &LayerSurface::closed, this, [this, raw] { lost(raw); });
    // The frame changes hands once the new surface shows it.
    connect(raw, &LayerSurface::showed, this, [this] {
        leaving_.clear();
        apply();
        flush();
    });
    if (std::exchange(shownOn_, output) != output) {
        emit outputChanged();
    }
}

void LayerWindow::apply() {
    if (!shown_ || !frame_ || frame_->picture.isNull()) {
        return;
    }
    const QSize size = frame_->picture.size() / frame_->picture.devicePixelRatio();
    const WaylandOutputs::Output* on =
        display_.outputs().at(QRect(at_, size).center(), lostOutput_);
    if (!on) {
        return; // no output to show on yet
    }
    const bool carried = surface_ && pressedAt_ && at_ != *pressedAt_;
    if (carried) {
        keep(carrier_, on->output, size, false);
        carrier_->show(*frame_, at_);
        if (carrier_->showing()) {
            // Kept in place under the held button, out of sight.
            if (clear_.size() != frame_->picture.size()) {
                clear_ = QImage(frame_->picture.size(), QImage::Format_ARGB32_Premultiplied);
                clear_.fill(Qt::transparent);
            }
            surface_->show({clear_, frame_->input, frame_->shapeKey}, *pressedAt_);
        }
        return;
    }
    keep(surface_, on->output, size, true);
    surface_->setKeyboard(keyboardWanted_);
    surface_->show(*frame_, at_);
    if (carrier_ && surface_->showing()) {
        carrier_.reset();
    }
}

void LayerWindow::lost(LayerSurface* surface) {
    // Its output went away: a new surface on another one.
    lostOutput_ = surface->output();
    if (surface == surface_.get()) {
        releaseAll();
        surface_.reset();
    } else if (surface == carrier_.get()) {
        carrier_.reset();
    } else {
        std::erase_if(leaving_, [surface](const auto& s) { return s.get() == surface; });
    }
    apply();
    flush();
}

QPointF LayerWindow::desktopPoint() const {
    // Held, the surface with the pointer stays where the press found it.
    const QPoint origin = pressedAt_ ? *pressedAt_ : surface_ ? surface_->origin() : at_;
    return QPointF(origin) + LayerSurface::inFrame(local_);
}

void LayerWindow::report(PointerEvent::Kind kind, Qt::MouseButton button, bool repeat) {
    PointerEvent e;
    e.kind = kind;
    e.at = desktopPoint();
    e.local = e.at - QPointF(at_);
    e.button = button;
    e.buttons = held_;
    e.repeat = repeat;
    input_.pointer(e);
}

void LayerWindow::pointerEntered(QPointF local) {
    local_ = local;
    report(PointerEvent::Kind::Move, Qt::NoButton);
}

void LayerWindow::pointerMoved(QPointF local) {
    local_ = local;
    report(PointerEvent::Kind::Move, Qt::NoButton);
}

void LayerWindow::releaseAll() {
    // Buttons still held here were released where this window cannot see
    // it: they end where the pointer was last seen.
    while (held_ != Qt::NoButton) {
        const auto button = static_cast<Qt::MouseButton>(held_.toInt() & -held_.toInt());
        held_ &= ~button;
        report(PointerEvent::Kind::Release, button);
    }
    pressedAt_.reset();
}

void LayerWindow::pointerLeft() {
    releaseAll();
    report(PointerEvent::Kind::Leave, Qt::NoButton);
    apply();
}

void LayerWindow::pointerButton(uint32_t time, Qt::MouseButton button, bool pressed) {
    if (!pressed) {
        if (held_ & button) {
            held_ &= ~button;
            report(PointerEvent::Kind::Release, button);
            if (held_ == Qt::NoButton) {
                pressedAt_.reset();
                apply(); // the drop: the surface goes to the frame
            }
        }
        return;
    }
    const QStyleHints* hints = QGuiApplication::styleHints();
    const QPointF at = desktopPoint();
    const bool repeat = lastPress_ && lastPress_->button == button &&
                        time - lastPress_->time <= uint32_t(hints->mouseDoubleClickInterval()) &&
                        (at - lastPress_->at).manhattanLength() <= hints->startDragDistance();
    // A third press starts a new double-click.
    lastPress_ = repeat ? std::nullopt : std::optional<LastPress>({time, button, at});
    if (held_ == Qt::NoButton && surface_) {
        pressedAt_ = surface_->origin();
    }
    held_ |= button;
    // A click lets the window take the keyboard, so that Esc works.
    keyboardWanted_ = true;
    apply();
    flush();
    report(PointerEvent::Kind::Press, button, repeat);
}

void LayerWindow::keyboardLeft() {
    // The user went elsewhere: the keyboard goes back for good.
    if (keyboardWanted_) {
        keyboardWanted_ = false;
        apply();
        flush();
    }
}

void LayerWindow::keyPressed(uint32_t key) {
    if (key == KEY_ESC) {
        input_.key(Qt::Key_Escape, false);
    }
}

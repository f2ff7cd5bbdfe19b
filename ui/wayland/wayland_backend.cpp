#include "ui/wayland/wayland_backend.h"

#include "ui/wayland/layer_window.h"
#include "ui/wayland/toplevel_watch.h"
#include "ui/wayland/wayland_display.h"

WaylandBackend::WaylandBackend(std::unique_ptr<WaylandDisplay> display)
    : display_(std::move(display)) {
    display_->watch();
}

WaylandBackend::~WaylandBackend() = default;

std::unique_ptr<DesktopWindow> WaylandBackend::window(QWidget& content, WindowRole role,
                                                      DesktopInput& input) {
    return std::make_unique<LayerWindow>(*display_, content, role, input);
}

void WaylandBackend::adoptPanel(QWidget&) {
    // An ordinary window of the desktop: the compositor places it and gives
    // it the keyboard as it opens.
}

std::unique_ptr<QObject> WaylandBackend::watchFullscreen(DesktopWindow& character,
                                                         std::function<void(bool)> changed) {
    if (!display_->toplevels()) {
        return nullptr;
    }
    return std::make_unique<ToplevelWatch>(
        display_->toplevels(), static_cast<LayerWindow&>(character), std::move(changed));
}

#include "ui/wayland/wayland_backend.h"

#include "ui/wayland/layer_window.h"
#include "ui/wayland/toplevel_watch.h"
#include "ui/wayland/wayland_display.h"

#include <QEvent>
#include <QWidget>

namespace {

// A panel keeps the size the program gives it: compositors that tile their
// windows (sway) let a window of one fixed size float instead of filling
// the screen.
class FixedSize : public QObject {
public:
    explicit FixedSize(QWidget& panel) : QObject(&panel) { panel.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            auto* panel = static_cast<QWidget*>(watched);
            panel->setFixedSize(panel->size());
        }
        return false;
    }
};

} // namespace

WaylandBackend::WaylandBackend(std::unique_ptr<WaylandDisplay> display)
    : display_(std::move(display)) {
    display_->watch();
}

WaylandBackend::~WaylandBackend() = default;

std::unique_ptr<DesktopWindow> WaylandBackend::window(QWidget& content, WindowRole role,
                                                      DesktopInput& input) {
    return std::make_unique<LayerWindow>(*display_, content, role, input);
}

void WaylandBackend::adoptPanel(QWidget& panel) {
    // An ordinary window of the desktop otherwise: the compositor places it
    // and gives it the keyboard as it opens.
    new FixedSize(panel);
}

std::unique_ptr<QObject> WaylandBackend::watchFullscreen(DesktopWindow& character,
                                                         std::function<void(bool)> changed) {
    if (!display_->toplevels()) {
        return nullptr;
    }
    return std::make_unique<ToplevelWatch>(
        display_->toplevels(), static_cast<LayerWindow&>(character), std::move(changed));
}

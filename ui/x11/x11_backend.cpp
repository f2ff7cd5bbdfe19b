/*
 * Provides the X11 desktop backend, created only when Qt's platform plugin is xcb. Every window it
 * hands out is an X11Window sharing the backend's one WindowMover, panels are made desktop guests,
 * and fullscreen and tray watching are passed on to FullscreenWatch and XEmbedTrayWatch, either of
 * which may return null.
 */
#include "ui/x11/x11_backend.h"

#include "ui/x11/desktop_guest.h"
#include "ui/x11/fullscreen_watch.h"
#include "ui/x11/window_mover.h"
#include "ui/x11/x11_window.h"
#include "ui/x11/xembed_tray_watch.h"

#include <QGuiApplication>

namespace {

class X11Backend : public DesktopBackend {
public:
    std::unique_ptr<DesktopWindow> window(QWidget& content, WindowRole role,
                                          DesktopInput& /*input*/) override {
        // The window system delivers the pointer and keys to the widget.
        return std::make_unique<X11Window>(content, role, mover_);
    }

    void adoptPanel(QWidget& panel) override { makeDesktopGuest(panel, WindowRole::Panel); }

    std::unique_ptr<QObject> watchFullscreen(DesktopWindow& character,
                                             std::function<void(bool)> changed) override {
        std::unique_ptr<FullscreenWatch> watch =
            FullscreenWatch::create(static_cast<X11Window&>(character).content());
        if (watch) {
            // The watch itself is the context object, so the connection ends when the returned
            // watch is destroyed.
            QObject::connect(watch.get(), &FullscreenWatch::changed, watch.get(),
                             std::move(changed));
        }
        return watch;
    }

    std::unique_ptr<QObject> watchOwnTray(std::function<void()> appeared) override {
        return XEmbedTrayWatch::create(std::move(appeared));
    }

    const char* name() const override { return "x11"; }

private:
    WindowMover mover_;
};

} // namespace

std::unique_ptr<DesktopBackend> makeX11Backend() {
    if (QGuiApplication::platformName() != u"xcb") {
        return nullptr;
    }
    return std::make_unique<X11Backend>();
}

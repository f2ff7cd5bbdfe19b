#pragma once

#include "ui/desktop/desktop_backend.h"

#include <memory>

class WaylandDisplay;

// The mascot's windows as layer surfaces on a Wayland compositor that offers
// layer shell, on a connection of their own; panels stay Qt's ordinary
// windows, which the compositor places.
class WaylandBackend : public DesktopBackend {
public:
    explicit WaylandBackend(std::unique_ptr<WaylandDisplay> display);
    ~WaylandBackend() override;

    std::unique_ptr<DesktopWindow> window(QWidget& content, WindowRole role,
                                          DesktopInput& input) override;
    void adoptPanel(QWidget& panel) override;
    std::unique_ptr<QObject> watchFullscreen(DesktopWindow& character,
                                             std::function<void(bool)> changed) override;
    const char* name() const override { return "wayland"; }

private:
    std::unique_ptr<WaylandDisplay> display_;
};

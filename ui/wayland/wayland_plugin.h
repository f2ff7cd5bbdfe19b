#pragma once

#include "ui/desktop/desktop_backend.h"

#include <QString>

#include <memory>

// The Wayland backend lives in a library of its own (sanpo-wayland.so,
// beside the program in the build tree, in its library folder once
// installed), loaded only on a Wayland desktop: the program itself needs no
// Wayland library, and runs on X11 where none is installed.
class WaylandPlugin {
public:
    // Loads the library; nothing when it, or libwayland, is missing. `why`
    // then says what failed.
    static std::unique_ptr<WaylandPlugin> load(QString* why = nullptr);
    ~WaylandPlugin();
    WaylandPlugin(const WaylandPlugin&) = delete;
    WaylandPlugin& operator=(const WaylandPlugin&) = delete;

    // Whether the compositor named by WAYLAND_DISPLAY offers layer shell.
    // Needs no QApplication.
    [[nodiscard]] bool offersLayerShell() const;

    // The backend, on a connection of its own; null without a compositor or
    // layer shell. REQUIRES: a QApplication exists. The plugin must outlive
    // the backend.
    [[nodiscard]] std::unique_ptr<DesktopBackend> backend() const;

private:
    using Probe = bool (*)();
    using Make = DesktopBackend* (*)();
    WaylandPlugin(void* handle, Probe probe, Make make);

    void* handle_;
    Probe probe_;
    Make make_;
};

extern "C" {
// What the library offers, looked up by name.
bool sanpo_wayland_offers_layer_shell();
DesktopBackend* sanpo_wayland_backend();
}

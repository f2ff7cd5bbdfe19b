#pragma once

#include "ui/desktop/desktop_input.h"
#include "ui/desktop/desktop_window.h"
#include "ui/desktop/window_role.h"

#include <QObject>

#include <functional>
#include <memory>

class QWidget;

// A window system the mascot draws itself on: X11, or Wayland with layer
// shell. The widgets and the process's code know it only through this.
class DesktopBackend {
public:
    virtual ~DesktopBackend() = default;
    DesktopBackend() = default;
    DesktopBackend(const DesktopBackend&) = delete;
    DesktopBackend& operator=(const DesktopBackend&) = delete;

    // The window that shows `content` as `role` (the character or the
    // balloon). Where the backend draws the window itself, the pointer and
    // keys on it reach `input`; both must outlive the window.
    [[nodiscard]] virtual std::unique_ptr<DesktopWindow> window(QWidget& content, WindowRole role,
                                                                DesktopInput& input) = 0;

    // Makes `panel` an ordinary window of this desktop that opens above the
    // others; call it before the panel first shows.
    virtual void adoptPanel(QWidget& panel) = 0;

    // Calls `changed` whenever it changes whether a fullscreen window has the
    // focus on the output `character` stands on, and once at the start when
    // one has. Returns null where the desktop does not tell.
    [[nodiscard]] virtual std::unique_ptr<QObject>
    watchFullscreen(DesktopWindow& character, std::function<void(bool)> changed) = 0;

    // Calls `appeared` once a tray of the window system's own is there (on
    // X11 the XEmbed tray; the desktop bus's tray is watched apart): at once
    // when one already is. Returns null where the window system has none.
    [[nodiscard]] virtual std::unique_ptr<QObject> watchOwnTray(std::function<void()> appeared) {
        (void)appeared;
        return nullptr;
    }

    // "x11" or "wayland", for messages.
    [[nodiscard]] virtual const char* name() const = 0;
};

#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Which window system the mascot draws itself on, decided before Qt starts
// (Qt's platform follows from it).
enum class DesktopRequest {
    Automatic, // Wayland with layer shell where the compositor offers it, else X11
    Wayland,
    X11,
};

// The request from `--desktop=auto|wayland|x11` among the arguments, else
// from `fromEnvironment` (SANPO_DESKTOP), else automatic. A value it does
// not know gives nothing and `error` says so.
[[nodiscard]] std::optional<DesktopRequest>
desktopRequest(int argc, char** argv, const QByteArray& fromEnvironment, QString* error);

struct DesktopPlan {
    bool layerShell = false; // draw through the Wayland backend
    QByteArray platform;     // for QT_QPA_PLATFORM; empty leaves it
    QString note;            // a reason to tell the user, when the request cannot be met
};

// What the session offers, as far as the choice needs it.
struct Session {
    bool x11 = false;            // DISPLAY is set
    bool wayland = false;        // WAYLAND_DISPLAY is set
    bool platformChosen = false; // QT_QPA_PLATFORM is set: left as it is
    // Whether the compositor offers layer shell; empty where the Wayland
    // backend cannot be loaded.
    std::function<bool()> layerShellOffered;
};

[[nodiscard]] DesktopPlan planDesktop(DesktopRequest request, const Session& session);

/*
 * Turns the user's window-system request, and what the session offers, into a plan for starting
 * Qt. desktopRequest reads the request from the arguments or the environment. planDesktop then
 * chooses between the Wayland layer shell backend and X11, gives the Qt platform to set, and adds
 * a note when the request cannot be met.
 */
#include "ui/process/desktop_choice.h"

#include <cstring>

namespace {

std::optional<DesktopRequest> parse(const QByteArray& value) {
    if (value.isEmpty() || value == "auto") {
        return DesktopRequest::Automatic;
    }
    if (value == "wayland") {
        return DesktopRequest::Wayland;
    }
    if (value == "x11") {
        return DesktopRequest::X11;
    }
    return std::nullopt;
}

} // namespace

std::optional<DesktopRequest> desktopRequest(int argc, char** argv,
                                             const QByteArray& fromEnvironment, QString* error) {
    QByteArray value = fromEnvironment;
    QByteArray from = "SANPO_DESKTOP";
    // The last --desktop given wins over the environment. "--" ends the search, and a bare
    // --desktop with no argument after it is ignored.
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--") == 0) {
            break;
        }
        if (std::strncmp(arg, "--desktop=", 10) == 0) {
            value = arg + 10;
            from = "--desktop";
        } else if (std::strcmp(arg, "--desktop") == 0 && i + 1 < argc) {
            value = argv[++i];
            from = "--desktop";
        }
    }
    // Case and surrounding spaces do not matter, and an empty value means automatic. The error
    // message quotes the value as it was given.
    const std::optional<DesktopRequest> request = parse(value.trimmed().toLower());
    if (!request && error) {
        *error = QStringLiteral("%1 is \"%2\": use auto, wayland or x11.")
                     .arg(QString::fromLatin1(from), QString::fromLocal8Bit(value));
    }
    return request;
}

DesktopPlan planDesktop(DesktopRequest request, const Session& session) {
    DesktopPlan plan;
    // xcb is forced only when both X and Wayland are set and no platform was chosen. With X alone
    // the platform is left empty.
    const auto x11 = [&plan, &session] {
        // The mascot places its windows itself and stays on top, which
        // Wayland windows without layer shell cannot do; XWayland's can.
        if (session.x11 && session.wayland && !session.platformChosen) {
            plan.platform = "xcb";
        }
        return plan;
    };
    if (request == DesktopRequest::X11) {
        if (!session.x11) {
            plan.note = QStringLiteral("X11 was asked for, but no X display is set (DISPLAY).");
        } else if (!session.platformChosen) {
            plan.platform = "xcb";
        }
        return plan;
    }
    if (!session.wayland) {
        if (request == DesktopRequest::Wayland) {
            plan.note = QStringLiteral(
                "Wayland was asked for, but no Wayland compositor is set (WAYLAND_DISPLAY).");
        }
        return x11();
    }
    // An empty function means the Wayland backend could not be loaded. Only the automatic request
    // below asks the compositor itself.
    if (!session.layerShellOffered) {
        if (request == DesktopRequest::Wayland) {
            plan.note = QStringLiteral(
                "Wayland was asked for, but its backend (sanpo-wayland.so) could not be loaded.");
        }
        return x11();
    }
    if (request == DesktopRequest::Automatic && !session.layerShellOffered()) {
        return x11();
    }
    plan.layerShell = true;
    if (!session.platformChosen) {
        // Qt's own Wayland platform for the panels; X11 where it is missing.
        plan.platform = session.x11 ? "wayland;xcb" : "wayland";
    }
    return plan;
}

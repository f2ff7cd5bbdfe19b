/*
 * Tests planDesktop, which turns a requested desktop path and a description of the session into a
 * plan: whether to use layer shell, which Qt platform string to set, and a note on anything that
 * could not be had. It also tests desktopRequest, which reads the request from the command line or
 * from an environment value. Sessions come from waylandSession, whose layer-shell probe is a
 * callback that can count its calls, so a test can check whether the compositor was asked at all.
 */
#include "ui/process/desktop_choice.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Describes a Wayland session with XWayland available. The layerShellOffered probe returns the
// given answer and, when probes is non-null, increments the counter on each call.
Session waylandSession(bool layerShell, int* probes = nullptr) {
    Session s;
    s.x11 = true; // XWayland beside it
    s.wayland = true;
    s.layerShellOffered = [layerShell, probes] {
        if (probes) {
            ++*probes;
        }
        return layerShell;
    };
    return s;
}

TEST(DesktopChoiceTest, AutomaticallyLayerShellWhereOfferedElseXWayland) {
    const DesktopPlan native = planDesktop(DesktopRequest::Automatic, waylandSession(true));
    EXPECT_TRUE(native.layerShell);
    EXPECT_EQ(native.platform, "wayland;xcb"); // Qt's own Wayland, X11 where it is missing
    EXPECT_TRUE(native.note.isEmpty());

    // Without layer shell the plan falls back to XWayland through the "xcb" platform instead of
    // running on Wayland.
    const DesktopPlan gnome = planDesktop(DesktopRequest::Automatic, waylandSession(false));
    EXPECT_FALSE(gnome.layerShell);
    EXPECT_EQ(gnome.platform, "xcb");

    // With no XWayland there is nothing to fall back to, so "xcb" is dropped from the platform
    // string.
    Session noXWayland = waylandSession(true);
    noXWayland.x11 = false;
    EXPECT_EQ(planDesktop(DesktopRequest::Automatic, noXWayland).platform, "wayland");

    // A plain X11 session needs no override, so the platform string stays empty.
    Session x11;
    x11.x11 = true;
    const DesktopPlan plain = planDesktop(DesktopRequest::Automatic, x11);
    EXPECT_FALSE(plain.layerShell);
    EXPECT_TRUE(plain.platform.isEmpty());
}

// Forcing X11 skips the probe entirely. Forcing Wayland takes layer shell even when the probe
// would answer no.
TEST(DesktopChoiceTest, EitherPathCanBeForced) {
    int probes = 0;
    const DesktopPlan x11 = planDesktop(DesktopRequest::X11, waylandSession(true, &probes));
    EXPECT_FALSE(x11.layerShell);
    EXPECT_EQ(x11.platform, "xcb");
    EXPECT_EQ(probes, 0); // no need to ask the compositor

    const DesktopPlan wayland = planDesktop(DesktopRequest::Wayland, waylandSession(false));
    EXPECT_TRUE(wayland.layerShell);
    EXPECT_EQ(wayland.platform, "wayland;xcb");

    // What cannot be had is said, and the other path taken.
    Session noBackend = waylandSession(true);
    // An empty std::function stands for a session with no layer-shell probe; a Wayland request
    // then falls back to "xcb" and the note says why.
    noBackend.layerShellOffered = {};
    const DesktopPlan missing = planDesktop(DesktopRequest::Wayland, noBackend);
    EXPECT_FALSE(missing.layerShell);
    EXPECT_EQ(missing.platform, "xcb");
    EXPECT_FALSE(missing.note.isEmpty());
    // Forcing X11 in a session without X11 also leaves a note.
    Session noX = waylandSession(true);
    noX.x11 = false;
    EXPECT_FALSE(planDesktop(DesktopRequest::X11, noX).note.isEmpty());
}

// When the user has already chosen a platform, the plan's platform string stays empty for both
// automatic and forced requests, so the user's choice is not overridden.
TEST(DesktopChoiceTest, APlatformChosenByTheUserIsLeftAsItIs) {
    Session s = waylandSession(true);
    s.platformChosen = true;
    EXPECT_TRUE(planDesktop(DesktopRequest::Automatic, s).platform.isEmpty());
    EXPECT_TRUE(planDesktop(DesktopRequest::X11, s).platform.isEmpty());
}

TEST(DesktopChoiceTest, TheOptionWinsOverTheEnvironmentAndOnlyKnownValuesPass) {
    // Prepends a program name so the vector looks like argv and passes its size as argc; the
    // const_cast is there because desktopRequest takes char**.
    const auto request = [](std::vector<const char*> args, const QByteArray& env,
                            QString* error = nullptr) {
        args.insert(args.begin(), "sanpo");
        return desktopRequest(static_cast<int>(args.size()), const_cast<char**>(args.data()), env,
                              error);
    };
    // An empty environment value means Automatic. " X11 " shows the environment value is trimmed
    // and matched regardless of case. "--desktop=wayland" beats an environment "x11", and
    // "--desktop x11" works split over two arguments even after another option. An unknown value
    // gives an empty result and an error that names the bad value, or names SANPO_DESKTOP when the
    // value came from the environment.
    EXPECT_EQ(request({}, ""), DesktopRequest::Automatic);
    EXPECT_EQ(request({}, " X11 "), DesktopRequest::X11);
    EXPECT_EQ(request({"--desktop=wayland"}, "x11"), DesktopRequest::Wayland);
    EXPECT_EQ(request({"--data-folder", "--desktop", "x11"}, "wayland"), DesktopRequest::X11);
    QString error;
    EXPECT_FALSE(request({"--desktop=gnome"}, "", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("gnome")));
    EXPECT_FALSE(request({}, "mir", &error));
    EXPECT_TRUE(error.contains(QStringLiteral("SANPO_DESKTOP")));
}

} // namespace

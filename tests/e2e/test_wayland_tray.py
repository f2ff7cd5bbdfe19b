"""The tray icon on sway (headless, in a mount namespace of its own) in
waybar's tray, which Qt reaches only over the desktop bus: waybar started
after the mascot still gets its icon, a click on the icon puts the mascot
away, and waybar started again gets the icon again."""

import os
import shutil
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import fail, wait_for  # noqa: E402
from wayland_e2e import (RIGHT, Input, Sway, drawn_box, enter_private_tmp, rgb,  # noqa: E402
                         settle_box, skip, start_pinned)

BAR_HEIGHT = 30
STANDING = (58, 97)  # what the first-run character draws standing front
WAYBAR_CONFIG = """{"layer": "top", "position": "top", "height": %d,
 "modules-right": ["tray"], "tray": {"icon-size": 22, "spacing": 4}}""" % BAR_HEIGHT
WAYBAR_STYLE = "* { border: none; } window#waybar { background: #203040; }"
BAR_GROUND = (0x20, 0x30, 0x40)
SWAY_GREY = (63, 63, 63)


def start_bus(sway):
    """A session bus of the test's own; returns its address."""
    bus = sway.spawn(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                     stdout=subprocess.PIPE, text=True)
    address = bus.stdout.readline().strip()
    if not address:
        fail("the session bus did not start")
    return address


def start_waybar(sway, env, folder):
    # waybar asks sway for its bar settings, also with no sway module shown.
    env = dict(env, SWAYSOCK=sway.ipc)
    return sway.spawn(["waybar", "-c", os.path.join(folder, "config"), "-s",
                       os.path.join(folder, "style.css")], env=env,
                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def bar_box(sway, shot):
    """What the bar shows on its ground: None while it shows nothing, False
    while the bar itself is not there."""
    sway.screenshot(shot)
    if rgb(shot, (1279, 0, 1, 1))[0][0] != BAR_GROUND:
        return False
    return drawn_box(shot, (640, 0, 640, BAR_HEIGHT), BAR_GROUND)


def icon_in_bar(sway, shot):
    """The box of the icon in the bar, once it shows."""
    return wait_for(lambda: bar_box(sway, shot), 20, "the mascot's icon in waybar")


def registered_items(env):
    result = subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.kde.StatusNotifierWatcher",
         "/StatusNotifierWatcher", "org.freedesktop.DBus.Properties.Get",
         "string:org.kde.StatusNotifierWatcher", "string:RegisteredStatusNotifierItems"],
        env=env, capture_output=True, text=True, timeout=20)
    return result.stdout + result.stderr


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    for program in ("waybar", "dbus-daemon", "dbus-send"):
        if shutil.which(program) is None:
            skip(program + " is missing")
    enter_private_tmp()
    with Sway() as sway:
        bus = start_bus(sway)
        # No accessibility bus: it would start helpers of its own.
        env = sway.client_env(DBUS_SESSION_BUS_ADDRESS=bus, NO_AT_BRIDGE="1", GTK_A11Y="none")
        folder = sway.runtime
        with open(os.path.join(folder, "config"), "w") as f:
            f.write(WAYBAR_CONFIG)
        with open(os.path.join(folder, "style.css"), "w") as f:
            f.write(WAYBAR_STYLE)
        pointer = Input(client, sway, 1280, 800)
        app = start_pinned(binary, env, at=(600, 339))
        ok = False
        try:
            shot = os.path.join(app.workdir, "screen.png")
            settle_box(sway, shot, (600, 339, 80, 123), background=SWAY_GREY)
            time.sleep(2)  # the mascot has long decided about its icon
            waybar = start_waybar(sway, env, folder)
            x, y, w, h = icon_in_bar(sway, shot)
            if "StatusNotifierItem" not in registered_items(env):
                fail("waybar shows something, but no item is registered:\n" +
                     registered_items(env))
            print("waybar started after the mascot shows its icon at %r" % ((x, y, w, h),))

            pointer.click(x + w // 2, y + h // 2)
            wait_for(lambda: (sway.screenshot(shot),
                              drawn_box(shot, (560, 300, 160, 200), SWAY_GREY))[1] is None, 10,
                     "a click on the icon to put the mascot away")
            time.sleep(1)  # two clicks in quick succession are one double click
            pointer.click(x + w // 2, y + h // 2)
            settle_box(sway, shot, (560, 300, 160, 200), background=SWAY_GREY,
                       what="the mascot back after a second click")
            print("a click on the icon puts the mascot away, a second brings it back")

            # Its menu over the desktop bus, and the size chosen there.
            pointer.click(x + w // 2, y + h // 2, button=RIGHT)
            mx, my, mw, mh = settle_box(sway, shot, (640, BAR_HEIGHT, 640, 300),
                                        background=SWAY_GREY, what="the icon's menu")
            # Six entries and two separators: 大きさ is the fourth.
            pointer.click(mx + mw // 2, my + mh * 88 // 156)
            # It opens to the menu's left, clear of the character below.
            sx, sy, sw, sh = settle_box(sway, shot, (700, BAR_HEIGHT, mx - 700, 400),
                                        background=SWAY_GREY, what="the sizes")
            row = (sh - 8) / 8
            pointer.click(sx + sw // 2, int(sy + 4 + row * 5.5))  # ２００％
            grown = settle_box(sway, shot, (400, 100, 500, 500), background=SWAY_GREY,
                               what="the character at 200 %")
            if abs(grown[2] - 2 * STANDING[0]) > 2 or abs(grown[3] - 2 * STANDING[1]) > 2:
                fail("chosen in waybar's menu, the character is %r, not twice %r" %
                     (grown[2:], STANDING))
            print("its menu in waybar sets the size: the character is twice as large")

            waybar.terminate()
            waybar.wait()
            wait_for(lambda: bar_box(sway, shot) is False, 10, "waybar to go")
            start_waybar(sway, env, folder)
            icon_in_bar(sway, shot)
            print("waybar started again shows the icon again")
            ok = True
        finally:
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

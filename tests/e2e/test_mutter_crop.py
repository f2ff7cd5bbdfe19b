"""The mascot on mutter (GNOME's compositor, nested in an X server), which
offers no layer shell: it runs through XWayland, where mutter takes the
pointer on an X11 window's whole rectangle whatever its input shape. The
character's window hugs the figure, so clicks a few pixels beside it reach
the native Wayland window below."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import fail  # noqa: E402
from wayland_e2e import (TARGET_BLUE, Mutter, Target, clicks_beside,  # noqa: E402
                         enter_private_tmp, rgb, settle_box, start_pinned)

STANDING = (11, 21, 58, 97)  # Ilvenne's figure in its cell, standing front


def character_window(env, pid):
    out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid),
                          "--name", "^sanpo$"], capture_output=True, text=True, env=env,
                         timeout=20).stdout.split()
    if not out:
        return None
    info = subprocess.run(["xwininfo", "-id", out[0]], capture_output=True, text=True, env=env,
                          timeout=20).stdout
    values = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        values[key] = value.strip()
    return tuple(int(values[k]) for k in ("Absolute upper-left X", "Absolute upper-left Y",
                                           "Width", "Height"))


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    enter_private_tmp()
    with Mutter() as mutter:
        target = Target(client, mutter, layer=False)
        mutter.xdotool("mousemove", "5", "795")
        env = mutter.client_env(x11=True)
        app = start_pinned(binary, env)
        ok = False
        try:
            shot = os.path.join(app.workdir, "screen.png")
            expected = (600 + STANDING[0], 339 + STANDING[1]) + STANDING[2:]
            box = settle_box(mutter, shot, (600, 339, 80, 122), expected, timeout=30,
                             what="the character where it was put")
            window = character_window(env, app.proc.pid)
            if window != expected:
                fail("the character's X11 window is %r, not the figure's box %r" % (window, box))
            print("XWayland: the character's window is the figure's box %r" % (window,))

            reached = clicks_beside(mutter.click, target, shot, box)
            if reached != [1, 1, 1]:
                fail("clicks 3, 6 and 10 px beside the figure reached the window below %r times"
                     % (reached,))
            x, y, w, h = box
            row = y + h // 2
            before = len(target.read())
            left = next(c for c, p in enumerate(rgb(shot, (x, row, w, 1))[0]) if p != TARGET_BLUE)
            mutter.click(x + left + 3, row)
            time.sleep(0.5)
            if len(target.read()) != before:
                fail("a click on the figure went through to the window below")
            print("clicks 3, 6 and 10 px beside the figure reach the window below; on it, not")
            app.stop()
            ok = True
        finally:
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

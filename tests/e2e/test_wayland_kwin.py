"""The mascot as a native Wayland client on kwin_wayland nested in an X
server: it stands where it was put, one pixel beside the figure reaches the
window below, it takes the keyboard only from a click on it and gives it
back to a click elsewhere, it is carried and dropped onto the output's
edge, and Esc after a click saves where it stood."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import fail  # noqa: E402
from wayland_e2e import (TARGET_BLUE, Kwin, Target, enter_private_tmp, rgb,  # noqa: E402
                         saved_where_it_stood, settle_box, start_pinned)

STANDING = (11, 21, 58, 97)  # Ilvenne's figure in its cell, standing front
DIGIT_1 = 2


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    enter_private_tmp()
    with Kwin() as kwin:
        target = Target(client, kwin, layer=False)
        kwin.click(300, 700)  # the window below has the keyboard
        app = start_pinned(binary, kwin.client_env())
        ok = False
        try:
            shot = os.path.join(app.workdir, "screen.png")
            expected = (600 + STANDING[0], 339 + STANDING[1]) + STANDING[2:]
            box = settle_box(kwin, shot, (600, 339, 80, 122), expected, timeout=20,
                             what="the character where it was put")
            print("placed: the figure stands where it was put, %r" % (box,))
            kwin.key("1")
            time.sleep(0.3)
            if target.typed() != [DIGIT_1]:
                fail("a key typed while the mascot appeared went elsewhere (%r)" % target.typed())

            x, y, w, h = box
            row = y + h // 2
            left = next(c for c, p in enumerate(rgb(shot, (x, row, w, 1))[0]) if p != TARGET_BLUE)
            before = len(target.read())
            kwin.click(x + left - 1, row)
            time.sleep(0.5)
            if len(target.read()) - before != 1:
                fail("a click one pixel beside the figure did not reach the window below")
            kwin.click(x + left + 3, row)
            time.sleep(0.5)
            if len(target.read()) - before != 1:
                fail("a click on the figure went through to the window below")
            print("input region: one pixel beside the figure reaches the window below")
            kwin.key("1")  # the click on the figure took the keyboard
            kwin.click(300, 700)
            time.sleep(0.3)
            kwin.key("1")
            time.sleep(0.3)
            if target.typed() != [DIGIT_1, DIGIT_1]:
                fail("the keyboard did not go from the figure back to the window clicked (%r)"
                     % target.typed())
            print("keyboard: taken by a click on the figure, given back by a click elsewhere")

            grab = (x + left + 3, row)
            kwin.drag(grab, (grab[0] + 900, grab[1] + 50))
            kwin.xdotool("mousemove", "5", "795")
            settle_box(kwin, shot, (1200, 389, 80, 122), (1211, 410) + STANDING[2:],
                       what="the character dropped at the edge")
            kwin.click(1200 + STANDING[0] + 20, 389 + 60)
            time.sleep(0.3)
            kwin.key("Escape")
            saved_where_it_stood(app, (1200, 389), "Esc after a click")
            print("drag and Esc: dropped at the edge, saved where it stood")
            ok = True
        finally:
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

"""The mascot on two outputs of sway, the second to the right of the first
and scaled by two: carried from one onto the other it shows there at the
same size, its pixel art crisp, walks there without leaving a trail, and
steps aside while a fullscreen window has the focus on its output only."""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import Sanpo, data_file_lines, fail, wait_for, write_data_file  # noqa: E402
from wayland_e2e import (ESC, LEFT, RIGHT, SWAY_GREY, TARGET_BLUE, Input, Sway,  # noqa: E402
                         Target, drawn_box, enter_private_tmp, rgb, settle_box)

STANDING = (11, 21, 58, 97)  # Ilvenne's figure in its cell, standing front
SCALE = 2
LEFT_WIDTH = 1280  # the first output; the second, 1280 x 800 pixels, is 640 x 400 on the desktop


def on_second(sway, shot):
    """The drawn box on the second output, in its own pixels, or None."""
    sway.screenshot(shot, "HEADLESS-2")
    return drawn_box(shot, (0, 0, 1280, 800), background=SWAY_GREY)


def crisp(shot, box):
    """Whether every pixel of the box is one of a 2 x 2 block of the same
    colour: pixel art scaled by nearest neighbour."""
    x, y, w, h = box
    x -= x % SCALE
    y -= y % SCALE
    rows = rgb(shot, (x, y, w + SCALE, h + SCALE))
    return all(rows[r][c] == rows[r + dr][c + dc]
               for r in range(0, h, SCALE) for c in range(0, w, SCALE)
               for dr in range(SCALE) for dc in range(SCALE))


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    enter_private_tmp()
    with Sway(outputs=("resolution 1280x800 position 0 0",
                       "resolution 1280x800 position %d 0 scale %d" % (LEFT_WIDTH, SCALE))) as sway:
        pointer = Input(client, sway, LEFT_WIDTH + 1280 // SCALE, 800)
        pointer.move(5, 795)
        app = Sanpo(binary, env=sway.client_env())
        write_data_file(app.path("jouhou.mrdt"), data_file_lines(pos=(1100, 339), pinned=1))
        app.start()
        ok = False
        try:
            shot = os.path.join(app.workdir, "screen.png")
            cell = (1100, 339)
            grab = (cell[0] + STANDING[0] + 30, cell[1] + STANDING[1] + 50)
            settle_box(sway, shot, cell + (80, 122), background=SWAY_GREY, output="HEADLESS-1")
            pointer.click(*grab, button=RIGHT)  # closes the greeting
            time.sleep(0.6)

            # Carried onto the second output.
            end = (LEFT_WIDTH + 250, 200)
            pointer.drag(grab, end)
            pointer.move(5, 795)
            time.sleep(0.3)
            box = wait_for(lambda: on_second(sway, shot), 5, "the character on the second output")
            dropped = ((end[0] - grab[0] + cell[0] + STANDING[0] - LEFT_WIDTH) * SCALE,
                       (end[1] - grab[1] + cell[1] + STANDING[1]) * SCALE)
            if box[2:] != (STANDING[2] * SCALE, STANDING[3] * SCALE):
                fail("on the scaled output the figure is %dx%d pixels, not %dx%d" %
                     (box[2], box[3], STANDING[2] * SCALE, STANDING[3] * SCALE))
            if abs(box[0] - dropped[0]) > SCALE or abs(box[1] - dropped[1]) > SCALE:
                fail("dropped at %r on the second output it shows at %r" % (dropped, box[:2]))
            if not crisp(shot, box):
                fail("the figure on the scaled output is not pixel art scaled by two")
            print("two outputs: carried onto the scaled one, it shows there at its size, crisp")

            # Freed (a right click while carrying it), it walks there,
            # leaving nothing behind.
            pointer.move(*end)
            time.sleep(0.2)
            pointer.send("down %d" % LEFT)
            pointer.move(end[0] + 10, end[1])
            pointer.send("down %d" % RIGHT)
            pointer.send("up %d" % RIGHT)
            pointer.send("up %d" % LEFT)
            pointer.move(5, 795)
            box = on_second(sway, shot)
            time.sleep(3)
            walked = on_second(sway, shot)
            if not walked or walked == box:
                fail("the character did not walk on the second output (%r)" % (walked,))
            if walked[2] > 80 * SCALE or walked[3] > 123 * SCALE:
                fail("the walk left a trail on the second output: drawn over %r" % (walked,))
            print("two outputs: it walks on the second one, no trail (%r)" % (walked,))

            # A fullscreen window on the other output leaves it be; on its
            # own output it steps aside until the window leaves fullscreen.
            target = Target(client, sway, layer=False)
            time.sleep(0.5)
            sway.swaymsg("fullscreen", "enable")
            time.sleep(1)
            if not on_second(sway, shot):
                fail("a fullscreen window on the other output hid the character")
            sway.swaymsg("fullscreen", "disable")
            sway.swaymsg("move", "container", "to", "output", "HEADLESS-2")
            sway.swaymsg("focus", "output", "HEADLESS-2")
            time.sleep(0.5)
            sway.swaymsg("fullscreen", "enable")
            wait_for(lambda: (sway.screenshot(shot, "HEADLESS-2"),
                              drawn_box(shot, (0, 0, 1280, 800), background=TARGET_BLUE))[1]
                     is None, 5, "the character to step aside for the fullscreen window")
            sway.swaymsg("fullscreen", "disable")
            sway.swaymsg("move", "container", "to", "output", "HEADLESS-1")
            wait_for(lambda: on_second(sway, shot), 5, "the character to come back")
            print("fullscreen: it steps aside on its own output only")
            target.proc.terminate()
            pointer.key(ESC)
            ok = True
        finally:
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

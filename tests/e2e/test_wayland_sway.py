"""The mascot as a native Wayland client on sway (headless, in a mount
namespace of its own): it stands exactly where it was put, takes clicks only
on what it draws (one pixel beside the figure reaches the window below),
takes the keyboard only after a click on it and gives it back when the user
clicks elsewhere, opens its menu with hover colours, is carried and dropped
onto the output's edge; its settings panel opens as a floating window that
has the keyboard, and Esc there saves where the character really stood."""

import json
import os
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import fail, wait_for  # noqa: E402
from wayland_e2e import (ESC, RIGHT, Input, Sway, Target, drawn_box,  # noqa: E402
                         enter_private_tmp, rgb, saved_where_it_stood, settle_box,
                         start_pinned)

# Where the first-run character (Ilvenne) draws in its cell standing front.
STANDING = (11, 21, 58, 97)
DIGIT_1 = 2  # the key "1"


def windows(sway):
    """Every window sway manages, tiled or floating."""
    found = []

    def walk(node):
        if node.get("type") in ("con", "floating_con") and node.get("name"):
            found.append(node)
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)
    walk(json.loads(sway.swaymsg("-t", "get_tree").stdout))
    return found


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    enter_private_tmp()
    with Sway() as sway:
        target = Target(client, sway, layer=False)
        keys = Input(client, sway, 1280, 800)
        keys.click(640, 700)  # the target window has the keyboard
        app = start_pinned(binary, sway.client_env())
        ok = False
        try:
            shot = os.path.join(app.workdir, "screen.png")
            expected = (600 + STANDING[0], 339 + STANDING[1]) + STANDING[2:]
            box = settle_box(sway, shot, (600, 339, 80, 122), expected,
                             what="the character where it was put")
            print("placed: the figure stands where it was put, %r" % (box,))

            keys.key(DIGIT_1)
            time.sleep(0.3)
            if target.typed() != [DIGIT_1]:
                fail("a key typed while the mascot appeared did not reach the window below (%r)"
                     % target.typed())

            # One pixel beside the figure, on its widest row and above its top.
            x, y, w, h = box
            row = y + h // 2
            left = next(c for c, p in enumerate(rgb(shot, (x, row, w, 1))[0])
                        if p != (0x20, 0x50, 0xa0))
            top = next(r for r, p in enumerate(col[0] for col in rgb(shot, (x + w // 2, y, 1, h)))
                       if p != (0x20, 0x50, 0xa0))
            before = len(target.read())
            keys.click(x + left - 1, row)
            keys.click(x + w // 2, y + top - 1)
            time.sleep(0.3)
            if len(target.read()) - before != 2:
                fail("clicks one pixel beside the figure reached the window below %d of 2 times"
                     % (len(target.presses) - before))
            keys.click(x + left + 2, row)
            time.sleep(0.3)
            if len(target.read()) - before != 2:
                fail("a click on the figure went through to the window below")
            print("input region: one pixel beside the figure reaches the window below")

            # The click on the figure gave it the keyboard; a click elsewhere
            # gives it back, and Esc there does not quit.
            keys.click(640, 700)
            time.sleep(0.3)
            keys.key(DIGIT_1)
            keys.key(ESC)
            time.sleep(0.5)
            if app.proc.poll() is not None or target.typed()[-2:] != [DIGIT_1, ESC]:
                fail("after a click elsewhere the keys did not go there (%r)" % target.typed())
            print("keyboard: taken by a click on the figure, given back by a click elsewhere")

            # The menu, and the hover colour of its choices.
            cx, cy = x + left + 4, row
            keys.click(cx, cy, button=RIGHT)  # closes the greeting
            time.sleep(0.6)
            keys.click(cx, cy, button=RIGHT)
            menu_area = (x - 240, y - 120, 230, 360)
            menu = wait_for(lambda: (lambda b: b if b and b[2:] == (200, 160) else None)(
                (sway.screenshot(shot), drawn_box(shot, menu_area))[1]), 5, "the menu")
            mx, my, mw, mh = menu
            choice = (mx + 12, my + mh - 6 - 17 - 2 * 21 + 3)  # 設定変更する
            before = rgb(shot, choice + (1, 1))[0][0]
            keys.move(choice[0] + 40, choice[1] + 5)
            time.sleep(0.4)
            sway.screenshot(shot)
            after = rgb(shot, choice + (1, 1))[0][0]
            if before == after:
                fail("hovering a choice left its colour %r" % (before,))
            keys.click(mx + 40, my + mh - 6 - 17 + 8)  # なんでもない
            wait_for(lambda: (sway.screenshot(shot), drawn_box(shot, menu_area))[1] is None, 5,
                     "the menu to close")
            print("menu: opened by a right click, choices light up under the pointer")

            # Carried past the right edge and dropped: it stays on the output.
            keys.drag((cx, cy), (cx + 900, cy + 50))
            time.sleep(0.5)
            settle_box(sway, shot, (1200, 389, 80, 122),
                       (1200 + STANDING[0], 389 + STANDING[1]) + STANDING[2:],
                       what="the character dropped past the right edge")
            print("drag: dropped past the right edge, it stands at the edge")

            # The settings panel: a window of the desktop, floating at the
            # size it asks for, with the keyboard.
            grab = (1200 + STANDING[0] + 20, 389 + 60)
            keys.click(*grab, button=RIGHT)
            menu_area = (1200 - 240, 389 - 120, 230, 400)
            mx, my, mw, mh = settle_box(sway, shot, menu_area, timeout=5, what="the menu")
            keys.move(mx + 20, my + mh - 6 - 17 - 2 * 21 + 8)
            time.sleep(0.6)
            keys.click(mx + 20, my + mh - 6 - 17 - 2 * 21 + 8)  # 設定変更する
            panel = wait_for(lambda: [n for n in windows(sway) if n.get("name") == "設定"], 5,
                             "the settings panel")[0]
            if panel["type"] != "floating_con" or not panel["focused"]:
                fail("the settings panel is %s, focused %s" % (panel["type"], panel["focused"]))
            keys.key(ESC)
            saved_where_it_stood(app, (1200, 389), "Esc in the settings panel")
            print("panel and Esc: the panel floats with the keyboard; Esc saved where it stood")
            ok = True
        finally:
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

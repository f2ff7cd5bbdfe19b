"""The panels with the keyboard alone, under a window manager: once a panel
is open, Tab reaches every control in reading order, Space and Enter press
the label buttons, and Esc in an open drop-down list closes just the list.
The window manager is openbox unless SANPO_E2E_WM names another command."""

import os
import shlex
import sys
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import (DATA_FILE, PrivateDisplay, Sanpo, balloon, click_choice,  # noqa: E402
                       fail, find_window, screenshot, wait_closed, wait_for, window_geometry,
                       xdotool)

MENU_SETTINGS, MENU_FEEDS, MENU_ALARM = 2, 3, 4  # counted from the lowest choice


def data_file():
    lines = ["VER011", "テスター"]
    # sound, time signal, chatter, normal talk, feed talk, talk interval,
    # autoFetchMode (off), pinned, posX, posY, scale, walk interval
    lines += [" 0 ", " 0 ", " 0 ", " 1 ", " 0 ", " 10 ", " 0 ", " 1 ", " 700 ", " 200 ",
              " 100 ", " 31 "]
    lines += ["", "", " 0 "]  # browser, alarm, character
    lines += ["ニュース", "http://127.0.0.1:9/news.xml"]
    lines += ["", ""] * 9
    lines.append("")  # lastFetchText
    lines += ["記事", "http://127.0.0.1:9/1", " 0 ", "http://127.0.0.1:9/news.xml"]
    for _ in range(199):
        lines += ["", "", " 0 ", ""]
    return ("\r\n".join(lines) + "\r\n").encode("cp932")


def keys(*names):
    for name in names:
        xdotool("key", "--clearmodifiers", name)
        time.sleep(0.15)


def open_panel(app, choice, title):
    x, y, _, _ = window_geometry(app.window())
    xdotool("mousemove", str(x + 40), str(y + 80))
    xdotool("click", "3")
    balloon(app)
    time.sleep(0.3)
    click_choice(app, choice)
    panel = find_window(app, title)
    time.sleep(0.6)
    return panel


def popups(app, known):
    """Visible windows of the program other than `known`."""
    return [w for w in xdotool("search", "--all", "--onlyvisible", "--pid", str(app.proc.pid),
                               check=False).split() if w not in known]


def settings_by_keyboard(app):
    panel = open_panel(app, MENU_SETTINGS, "設定")
    known = xdotool("search", "--all", "--onlyvisible", "--pid", str(app.proc.pid)).split()
    keys("ctrl+a")
    xdotool("type", "--delay", "50", "Hanako")
    keys("Tab", "Right", "Right")  # the move-speed bar: 10 to 12
    keys(*["Tab"] * 7)  # over the check boxes and the talk bar to the character list
    keys("alt+Down")
    wait_for(lambda: popups(app, known), 5, "the character list to open")
    keys("Escape")
    wait_for(lambda: not popups(app, known), 5, "Esc to close the character list")
    time.sleep(1.0)
    if app.proc.poll() is not None:
        fail("Esc in the open character list ended the program")
    find_window(app, "設定")
    print("settings: Esc closed the open list and left the panel open")
    # the size list, Combo1, List1, Text1, Text2, 変更, 削除, 追加, Text3, CANCEL, OK
    keys(*["Tab"] * 11)
    keys("Return")
    wait_closed(app, "設定")
    data = app.read_data_file().split(b"\r\n")
    if data[1] != b"Hanako" or data[13] != b" 29 ":
        fail("OK by keyboard saved name %r and walk interval %r" % (data[1], data[13]))
    print("settings: typed, the bar moved by arrows, OK pressed with Enter and saved")
    del panel


def feeds_by_keyboard(app):
    open_panel(app, MENU_FEEDS, "RSS")
    keys(*["Tab"] * 4)  # List2, RSS更新, 記事参照, OK
    keys("space")
    wait_closed(app, "RSS")
    print("feed panel: the panel took the keys, Tab reached OK and Space pressed it")


def alarm_by_keyboard(app):
    open_panel(app, MENU_ALARM, "アラーム")
    keys("ctrl+a")
    xdotool("type", "7")
    keys("Tab", "ctrl+a")
    xdotool("type", "30")
    keys("Tab", "Tab", "Tab", "space")  # ▼, ▼, ON
    keys("Tab", "Tab", "Return")  # OFF, OK
    wait_closed(app, "アラーム")
    print("alarm: the time typed, ON and OK pressed by keys")


def main():
    binary = sys.argv[1]
    out = os.environ.get("SANPO_E2E_OUT", "/tmp")
    wm = shlex.split(os.environ.get("SANPO_E2E_WM", "openbox --sm-disable"))
    with PrivateDisplay(wm=wm):
        app = Sanpo(binary)
        with open(app.path(DATA_FILE), "wb") as f:
            f.write(data_file())
        app.start()
        ok = False
        try:
            app.window()
            balloon(app)  # the greeting
            x, y, _, _ = window_geometry(app.window())
            xdotool("mousemove", str(x + 40), str(y + 80))
            xdotool("click", "3")  # ends the greeting pause and closes the greeting
            balloon(app, visible=False)
            time.sleep(0.6)
            settings_by_keyboard(app)
            feeds_by_keyboard(app)
            alarm_by_keyboard(app)
            app.press_escape()
            if app.wait_exit(10) != 0:
                fail("the program ended with %d" % app.proc.returncode)
            data = app.read_data_file().split(b"\r\n")
            if data[15] != b"0730":
                fail("the alarm stored is %r, not 0730" % data[15])
            ok = True
        finally:
            if not ok:
                try:
                    screenshot(os.path.join(out, "sanpo-e2e-keyboard-failure.png"))
                except Exception:
                    pass
            app.cleanup(keep=not ok)


if __name__ == "__main__":
    main()

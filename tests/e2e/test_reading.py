"""A long headline read aloud by the real program, under a window manager:
the balloon grows until the whole headline and the closing phrase show, in
the balloon's own font, with "記事を参照" under them; one click on it opens
the article. The window manager is openbox unless SANPO_E2E_WM names another
command."""

import os
import shlex
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(__file__))
from sanpo_e2e import (DATA_FILE, PrivateDisplay, Sanpo, balloon, click_choice,  # noqa: E402
                       fail, screenshot, text_match, wait_for, window_geometry, xdotool)
from test_journey import write_script  # noqa: E402
from test_keyboard import data_file  # noqa: E402

TITLE = ("政府は来年度予算案の編成に向けて各省庁の概算要求を取りまとめ、過去最大となる"
         "見通しを示したと関係者が明らかにした")
LINK = "http://127.0.0.1:9/budget"
CLOSING = "とのことです。"
MENU_TALK = 5  # 何か話して, counted from the lowest choice
DEFAULT_HEIGHT = 1800 // 15


def reading_data(browser):
    lines = data_file().decode("cp932").split("\r\n")
    lines[6] = " 1 "  # feed talk
    lines[14] = browser
    lines[38:42] = [TITLE, LINK, " 0 ", lines[41]]
    return "\r\n".join(lines).encode("cp932")


def main():
    binary = os.path.abspath(sys.argv[1])
    out = os.environ.get("SANPO_E2E_OUT", "/tmp")
    wm = shlex.split(os.environ.get("SANPO_E2E_WM", "openbox --sm-disable"))
    tools = tempfile.mkdtemp(prefix="sanpo-e2e-reading-")
    record = os.path.join(tools, "opened.txt")
    browser = os.path.join(tools, "fake-browser")
    write_script(browser, 'printf "%%s\\n" "$@" >> "%s"\n' % record)
    ok = False
    app = None
    with PrivateDisplay(wm=wm):
        try:
            app = Sanpo(binary)
            with open(app.path(DATA_FILE), "wb") as f:
                f.write(reading_data(browser))
            app.start()
            balloon(app)  # the greeting
            x, y, _, _ = window_geometry(app.window())
            xdotool("mousemove", str(x + 40), str(y + 80))
            xdotool("click", "3")  # closes the greeting
            balloon(app, visible=False)
            time.sleep(0.6)
            xdotool("click", "3")
            balloon(app)
            time.sleep(0.3)
            click_choice(app, MENU_TALK)
            win = wait_for(lambda: (lambda w: w if window_geometry(w)[3] > DEFAULT_HEIGHT
                                    else None)(balloon(app)), 5, "a taller balloon")
            bx, by, bw, bh = window_geometry(win)
            shot = os.path.join(app.workdir, "reading.png")
            screenshot(shot)
            # The closing phrase stands on the line right above the choice.
            choice_top = by + bh - 6 - 17
            score = text_match(shot, (bx + 4, choice_top - 26, bw // 2, 26), CLOSING,
                               os.path.join(app.workdir, "text.png"))
            if score < 0.95:
                fail("the closing phrase does not show above the choice (match %.2f)" % score)
            print("a headline of %d characters shows whole in a balloon %d px tall, the "
                  "closing phrase above the choice" % (len(TITLE), bh))
            click_choice(app, 0)  # 記事を参照, once
            wait_for(lambda: os.path.exists(record) and open(record).read().strip(), 10,
                     "the browser to be started")
            with open(record) as f:
                if f.read().split() != [LINK]:
                    fail("the browser was not started with the article's link")
            print("one click on 記事を参照 opened the article")
            app.press_escape()
            app.wait_exit(10)
            ok = True
        finally:
            if not ok:
                try:
                    screenshot(os.path.join(out, "sanpo-e2e-reading-failure.png"))
                except Exception:
                    pass
            if app:
                app.cleanup(keep=not ok)
            shutil.rmtree(tools, ignore_errors=True)


if __name__ == "__main__":
    main()

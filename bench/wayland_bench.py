"""Figures on Wayland compositors, side by side in one run, each compositor in
a mount namespace of its own (see tests/e2e/wayland_e2e.py):

- on sway (headless), the mascot walking at the first-run speed as a native
  Wayland client and through XWayland (--desktop=x11): its CPU and wake-ups
  (every thread) and the compositor's CPU (sway, and XWayland for the
  second);
- on mutter (nested in Xvfb, through XWayland as it offers no layer shell):
  of clicks 3, 6 and 10 px beside the figure's widest row, how many reach a
  native Wayland window below, for this program and, given one, the program
  before a change.

Usage: wayland_bench.py SANPO TEST_CLIENT SECONDS [SANPO_BEFORE]
"""

import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from process_bench import task_stats  # noqa: E402
from sanpo_e2e import Sanpo, data_file_lines, write_data_file  # noqa: E402
from wayland_e2e import (SKIP, Mutter, Sway, Target, clicks_beside, drawn_box,  # noqa: E402
                         enter_private_tmp)


def walking(binary, workdir, pinned=0):
    write_data_file(os.path.join(workdir, "jouhou.mrdt"),
                    data_file_lines(pos=(600, 339), pinned=pinned))


def xwayland_pids():
    pids = []
    for pid in os.listdir("/proc"):
        if pid.isdigit():
            try:
                with open("/proc/%s/comm" % pid) as f:
                    if f.read().strip() == "Xwayland":
                        pids.append(int(pid))
            except OSError:
                pass
    return pids


def on_sway(binary, seconds, desktop):
    with Sway() as sway:
        env = sway.client_env()
        if desktop == "x11":
            # sway's XWayland, started on demand: its socket is the only one
            # in this namespace.
            env["DISPLAY"] = ":" + sorted(os.listdir("/tmp/.X11-unix"))[0][1:]
            sway.allow_root_on_xwayland(env["DISPLAY"])
        app = Sanpo(binary, env=env, args=["--desktop=" + desktop])
        walking(binary, app.workdir)
        app.start()
        try:
            time.sleep(8)  # past the greeting's pause
            xwayland = xwayland_pids()
            (p0, w0), s0 = task_stats(app.proc.pid), task_stats(sway.sway.pid)[0]
            x0 = sum(task_stats(p)[0] for p in xwayland)
            t0 = time.monotonic()
            time.sleep(seconds)
            (p1, w1), s1 = task_stats(app.proc.pid), task_stats(sway.sway.pid)[0]
            x1 = sum(task_stats(p)[0] for p in xwayland)
            wall = time.monotonic() - t0
            return {"cpu": (p1 - p0) / 1e9 / wall * 100, "wakeups": (w1 - w0) / wall,
                    "compositor": (s1 - s0 + x1 - x0) / 1e9 / wall * 100}
        finally:
            app.cleanup(keep=False)


def mutter_clicks(binary, client):
    with Mutter() as mutter:
        target = Target(client, mutter, layer=False)
        mutter.xdotool("mousemove", "5", "795")
        app = Sanpo(binary, env=mutter.client_env(x11=True))
        walking(binary, app.workdir, pinned=1)
        app.start()
        try:
            shot = os.path.join(app.workdir, "screen.png")
            box = None
            deadline = time.monotonic() + 30
            while time.monotonic() < deadline and not box:
                time.sleep(1)
                mutter.screenshot(shot)
                box = drawn_box(shot, (600, 339, 80, 122))
            # mutter honours the input shape of an X11 window that has not
            # drawn a second frame: a blink or two first.
            time.sleep(12)
            mutter.screenshot(shot)
            return clicks_beside(mutter.click, target, shot, drawn_box(shot, (600, 339, 80, 122)))
        finally:
            app.cleanup(keep=False)


def main():
    binary, client = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
    seconds = float(sys.argv[3]) if len(sys.argv) > 3 else 30
    before = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
    enter_private_tmp()
    try:
        native = on_sway(binary, seconds, "wayland")
        xwayland = on_sway(binary, seconds, "x11")
    except SystemExit as e:
        if e.code == SKIP:
            native = xwayland = None
        else:
            raise
    print("\n%-34s %8s %11s %16s" % ("on sway, walking", "CPU %", "wake-ups/s",
                                      "compositor CPU %"))
    for name, r in (("native (layer shell)", native), ("XWayland (--desktop=x11)", xwayland)):
        if r:
            print("%-34s %8.3f %11.2f %16.3f" % (name, r["cpu"], r["wakeups"], r["compositor"]))
    for name, b in (("this program", binary), ("before", before)):
        if b:
            try:
                reached = mutter_clicks(b, client)
            except SystemExit as e:
                if e.code != SKIP:
                    raise
                break
            print("mutter, %s: clicks 3, 6, 10 px beside the figure reaching a Wayland window "
                  "below: %s" % (name, ", ".join("yes" if r else "no" for r in reached)))


if __name__ == "__main__":
    main()

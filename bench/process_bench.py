"""Whole-process figures under Xvfb, side by side with oneko in the same run.

For each program: a fresh Xvfb, the program started, a settling time, then a
measured window of N seconds in which the CPU time of the program (every
thread) and of the X server are read from /proc (schedstat, nanoseconds),
and how often the program's threads were woken. Also the resident memory
after start-up and, for sanpo, the time from start to its first drawn frame.
With a second binary (the program before a change) its walks run in the same
run, for figures side by side.

Usage: process_bench.py SANPO [SECONDS [SANPO_BEFORE]]
"""

import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "e2e"))
from sanpo_e2e import FeedServer, rss, start_xvfb  # noqa: E402


def task_stats(pid):
    """(CPU ns, times scheduled in) summed over every thread of the process:
    a wake-up of any thread costs."""
    cpu = runs = 0
    for task in os.listdir("/proc/%d/task" % pid):
        try:
            with open("/proc/%d/task/%s/schedstat" % (pid, task)) as f:
                fields = f.read().split()
        except FileNotFoundError:
            continue  # a thread that just ended
        cpu += int(fields[0])
        runs += int(fields[2])
    return cpu, runs


def cpu_ns(pid):
    return task_stats(pid)[0]


def rss_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


class Xvfb:
    def __init__(self):
        self.proc, self.display = start_xvfb()
        if not self.display:
            raise SystemExit("Xvfb did not start")

    def stop(self):
        self.proc.terminate()
        self.proc.wait()


def data_file(path, talk_interval, walk_interval, feeds=(), auto_fetch=0):
    """A normal start: talking every `talk_interval` minutes, walking a step
    every `walk_interval` ticks, with `feeds` (name, address) registered."""
    lines = [b"VER011", "あなた".encode("cp932"), b" 1 ", b" 1 ", b" 1 ", b" 1 ", b" 0 ",
             (" %d " % talk_interval).encode(), (" %d " % auto_fetch).encode(), b" 0 ",
             b" 600 ", b" 339 ", b" 100 ", (" %d " % walk_interval).encode(), b"", b"", b" 11 "]
    for slot in range(10):
        name, url = feeds[slot] if slot < len(feeds) else ("", "")
        lines += [name.encode("cp932"), url.encode()]
    lines += [b""] + [b"", b"", b" 0 ", b""] * 200
    with open(path, "wb") as f:
        f.write(b"".join(l + b"\r\n" for l in lines))


def first_frame_ms(env, pid, started):
    """Until the character's window shows more than the one pixel it starts
    with (the frame's cell, or on XWayland its drawn part)."""
    while time.monotonic() - started < 10:
        out = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid", str(pid), "--name",
                              "^sanpo$"], capture_output=True, text=True, env=env).stdout.split()
        if out:
            geo = subprocess.run(["xdotool", "getwindowgeometry", out[0]], capture_output=True,
                                 text=True, env=env).stdout
            if "Geometry:" in geo and "Geometry: 1x1" not in geo:
                return (time.monotonic() - started) * 1000
        time.sleep(0.005)
    return float("nan")


def measure(name, argv, seconds, settle, workdir=None, env_extra=None, during=None, wm=None):
    """Runs one program on a fresh Xvfb, under the window manager `wm` (a
    command line) if given; `during(t0)` is called in a thread when the
    measured window opens."""
    x = Xvfb()
    env = dict(os.environ, DISPLAY=x.display, **(env_extra or {}))
    env.pop("WAYLAND_DISPLAY", None)
    manager = subprocess.Popen(wm, env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) if wm else None
    if manager:
        time.sleep(1)
    try:
        started = time.monotonic()
        proc = subprocess.Popen(argv, cwd=workdir, env=env, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)
        frame = first_frame_ms(env, proc.pid, started) if name.startswith("sanpo") else None
        time.sleep(settle)
        rss = rss_kb(proc.pid)
        (p0, w0), x0, t0 = task_stats(proc.pid), cpu_ns(x.proc.pid), time.monotonic()
        if during:
            threading.Thread(target=during, args=(t0,), daemon=True).start()
        time.sleep(seconds)
        (p1, w1), x1, t1 = task_stats(proc.pid), cpu_ns(x.proc.pid), time.monotonic()
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()  # started with SIGTERM blocked, it would never end
            proc.wait()
        wall = t1 - t0
        return {"name": name, "cpu": (p1 - p0) / 1e9 / wall * 100, "x": (x1 - x0) / 1e9 / wall * 100,
                "wakeups": (w1 - w0) / wall, "rss": rss / 1024, "frame": frame,
                "window": (t0 - started, t1 - started)}
    finally:
        if manager:
            manager.terminate()
            manager.wait()
        x.stop()


def idle_x(seconds):
    """What Xvfb costs with no client at all."""
    x = Xvfb()
    try:
        time.sleep(1)
        x0, t0 = cpu_ns(x.proc.pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_ns(x.proc.pid) - x0) / 1e9 / (time.monotonic() - t0) * 100
    finally:
        x.stop()


def feed_documents(count, items):
    return {"/feed%d.xml" % n: rss("feed%d" % n, ["%d番目のニュース、その%d：きょうの話題" % (n, i)
                                                   for i in range(items)])
            for n in range(count)}


def sanpo_run(sanpo, name, seconds, walk_interval, feeds=None, wm=None):
    work = tempfile.mkdtemp(prefix="sanpo-bench-")
    try:
        registered = []
        during = None
        if feeds:
            registered = [("ニュース%d" % n, feeds.url(path))
                          for n, path in enumerate(sorted(feeds.documents))]
            # The update starts with the greeting, just before the measured
            # window. The server holds every answer until five seconds into
            # the window (well inside the download time-out); then all ten
            # arrive, the last four only after the first six, since Qt keeps
            # six connections to one server.
            def during(t0):
                while not feeds.asked and time.monotonic() < t0 + seconds / 2:
                    time.sleep(0.05)
                first = time.monotonic()
                time.sleep(max(0.0, min(t0 + 5, first + 12) - time.monotonic()))
                feeds.gate.set()
        data_file(os.path.join(work, "jouhou.mrdt"), 1, walk_interval, registered,
                  auto_fetch=1 if feeds else 0)
        lateness = os.path.join(work, "lateness.log")
        r = measure(name, [sanpo], seconds, 2, work, {"SANPO_LATENESS_FILE": lateness}, during,
                    wm)
        worst = 0
        begin, end = r["window"]
        if os.path.exists(lateness):
            with open(lateness) as f:
                for line in f:
                    at, late = (int(v) for v in line.split())
                    if begin * 1000 <= at <= end * 1000:
                        worst = max(worst, late)
        r["late"] = worst
        if feeds:
            r["served"] = len(feeds.served)
        return r
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    sanpo = os.path.abspath(sys.argv[1])
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60
    before = os.path.abspath(sys.argv[3]) if len(sys.argv) > 3 else None
    results = [sanpo_run(sanpo, "sanpo walking", seconds, 31),
               sanpo_run(sanpo, "sanpo fast walk", seconds, 11)]
    openbox = ["openbox", "--sm-disable"]
    results.append(sanpo_run(sanpo, "walking, openbox", seconds, 31, wm=openbox))
    if before:
        results.append(sanpo_run(before, "before: walking", seconds, 31))
        results.append(sanpo_run(before, "before: fast walk", seconds, 11))
        results.append(sanpo_run(before, "before: openbox", seconds, 31, wm=openbox))
    server = FeedServer(feed_documents(10, 100), gate=threading.Event())
    try:
        results.append(sanpo_run(sanpo, "sanpo + 10 feeds", seconds, 31, server))
    finally:
        server.close()
    results.append(measure("oneko", [shutil.which("oneko") or "/usr/games/oneko"], seconds, 2))
    idle = idle_x(min(seconds, 20))

    print("\n%-18s %8s %11s %10s %8s %8s %12s" % ("program", "CPU %", "wake-ups/s", "X CPU %",
                                                   "RSS MB", "frame ms", "late ms"))
    for r in results:
        frame = "%.0f" % r["frame"] if r["frame"] is not None else "-"
        late = ("%d" % r["late"] if r["late"] else "< 6") if "late" in r else "-"
        print("%-18s %8.3f %11.2f %10.3f %8.1f %8s %12s" % (r["name"], r["cpu"], r["wakeups"],
                                                         r["x"], r["rss"], frame, late))
    print("Xvfb with no client: %.3f %% CPU" % idle)
    oneko = results[-1]
    for r in results[:-1]:
        if r["name"].startswith("before") or "openbox" in r["name"]:
            continue
        print("%s / oneko: CPU %.2f, X server CPU %.2f (%.2f with the idle server taken out)" %
              (r["name"], r["cpu"] / oneko["cpu"] if oneko["cpu"] else float("inf"),
               r["x"] / oneko["x"] if oneko["x"] else float("inf"),
               (r["x"] - idle) / (oneko["x"] - idle) if oneko["x"] > idle else float("inf")))
    fed = next(r for r in results if r["name"] == "sanpo + 10 feeds")
    print("feeds answered during the run: %d of 10; worst wake-up lateness %s ms (target <= 50)" %
          (fed.get("served", 0), fed["late"] or "< 6"))


if __name__ == "__main__":
    main()

"""Helpers for driving the real sanpo on Wayland compositors: sway headless,
kwin_wayland and mutter nested in an X server, each in a mount namespace of
its own with a private /tmp (their X and Wayland sockets never meet another
test's), input from the tests' own Wayland client (a virtual pointer and
keyboard) or from xdotool on the X server a nested compositor draws into."""

import os
import shutil
import subprocess
import sys
import tempfile
import time

from sanpo_e2e import fail, start_xvfb, wait_for

SKIP = 77  # ctest's SKIP_RETURN_CODE for these tests
TARGET_BLUE = (0x20, 0x50, 0xa0)  # what the test client's window is painted with
SWAY_GREY = (63, 63, 63)  # sway's desktop where no window is
NOBODY = 65534


def skip(why):
    print("SKIP: " + why)
    sys.exit(SKIP)


def enter_private_tmp():
    """Runs the calling script again in a mount namespace of its own with an
    empty tmpfs on /tmp, unless it already runs in one."""
    if os.environ.get("SANPO_PRIVATE_TMP") == "1":
        return
    if shutil.which("unshare") is None:
        skip("unshare is missing")
    probe = subprocess.run(["unshare", "-m", "sh", "-c", "mount -t tmpfs tmpfs /tmp"],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if probe.returncode != 0:
        skip("no mount namespace with a private /tmp can be made here (not root?)")
    env = dict(os.environ, SANPO_PRIVATE_TMP="1")
    command = 'mount -t tmpfs -o mode=1777 tmpfs /tmp && exec "$@"'
    result = subprocess.run(["unshare", "-m", "sh", "-c", command, "sh", sys.executable,
                             *sys.argv], env=env)
    sys.exit(result.returncode)


def run_as_nobody(command):
    """The command line, run unprivileged when this runs as root: sway will
    not run as root."""
    if os.geteuid() != 0:
        return command
    return ["setpriv", "--reuid=%d" % NOBODY, "--regid=%d" % NOBODY, "--clear-groups",
            *command]


def private_dir(prefix, owner=None):
    path = tempfile.mkdtemp(prefix=prefix)
    os.chmod(path, 0o700)
    if owner is not None and os.geteuid() == 0:
        os.chown(path, owner, owner)
    return path


def stop(proc, group=False):
    if proc is None or proc.poll() is not None:
        return
    try:
        if group:
            os.killpg(proc.pid, 15)
        else:
            proc.terminate()
        proc.wait(timeout=10)
    except (ProcessLookupError, subprocess.TimeoutExpired):
        proc.kill()
        proc.wait()


class Compositor:
    """What every compositor here offers the test: the environment for its
    clients, screenshots, and the processes to end."""

    def __init__(self):
        self.procs = []
        self.socket = None  # absolute path of the Wayland socket
        self.xdisplay = None  # the X display clients may use (XWayland), if any
        self.runtime = private_dir("sanpo-client-run-")

    def client_env(self, x11=False, **extra):
        """Environment for a client: its own runtime folder (the compositor's
        belongs to another user), the compositor's socket by its path."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("SANPO_DESKTOP", None)
        env["XDG_RUNTIME_DIR"] = self.runtime
        env["WAYLAND_DISPLAY"] = self.socket
        if x11 and self.xdisplay:
            env["DISPLAY"] = self.xdisplay
        env.update(extra)
        return env

    def spawn(self, command, **kwargs):
        proc = subprocess.Popen(command, **kwargs)
        self.procs.append(proc)
        return proc

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for proc in reversed(self.procs):
            stop(proc)
        shutil.rmtree(self.runtime, ignore_errors=True)
        return False


class Sway(Compositor):
    """sway on the headless backend, as an unprivileged user; `outputs` is a
    list of sway output lines (after "output HEADLESS-n")."""

    def __init__(self, outputs=("resolution 1280x800 position 0 0",)):
        super().__init__()
        if shutil.which("sway") is None:
            skip("sway is missing")
        self.outputs = outputs

    def __enter__(self):
        home = private_dir("sanpo-sway-", NOBODY)
        config = os.path.join(home, "config")
        with open(config, "w") as f:
            for i, line in enumerate(self.outputs):
                f.write("output HEADLESS-%d %s\n" % (i + 1, line))
            f.write("focus_follows_mouse no\n")
            # Screenshots show the pointer otherwise, as something drawn.
            f.write("seat * hide_cursor 100\n")
            # Windows fill their tile to its edges, with no title or border.
            f.write("default_border none\ndefault_floating_border none\n")
        os.chmod(config, 0o644)
        env = dict(os.environ, HOME=home, XDG_RUNTIME_DIR=home, WLR_BACKENDS="headless",
                   WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman",
                   WLR_HEADLESS_OUTPUTS=str(len(self.outputs)))
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "SWAYSOCK"):
            env.pop(name, None)
        self.log = open(os.path.join(tempfile.gettempdir(), "sway.log"), "w")
        self.sway = self.spawn(run_as_nobody(["sway", "-c", config]), env=env,
                               stdout=self.log, stderr=subprocess.STDOUT)

        def socket():
            if self.sway.poll() is not None:
                fail("sway ended at start:\n" + open(self.log.name).read()[-2000:])
            names = [n for n in os.listdir(home) if n.startswith("wayland-") and
                     not n.endswith(".lock")]
            ipc = [n for n in os.listdir(home) if n.startswith("sway-ipc.")]
            return (names and ipc) and (os.path.join(home, names[0]), os.path.join(home, ipc[0]))
        self.socket, self.ipc = wait_for(socket, 20, "sway's socket")
        wait_for(lambda: self.swaymsg("-t", "get_outputs", check=False).returncode == 0, 10,
                 "sway to answer")
        return self

    def swaymsg(self, *args, check=True):
        result = subprocess.run(["swaymsg", "-s", self.ipc, *args], capture_output=True,
                                text=True, timeout=20)
        if check and result.returncode != 0:
            fail("swaymsg %s: %s" % (" ".join(args), result.stdout + result.stderr))
        return result

    def allow_root_on_xwayland(self, display):
        """Lets this test, run as root, use sway's XWayland, which runs as
        nobody and admits only its own user."""
        if os.geteuid() == 0:
            subprocess.run(run_as_nobody(["xhost", "+si:localuser:root"]),
                           env=dict(os.environ, DISPLAY=display), check=True, timeout=20,
                           stdout=subprocess.DEVNULL)

    def screenshot(self, path, output=None):
        """The whole desktop, or one output in its own pixels."""
        subprocess.run(["grim"] + (["-o", output] if output else []) + [path],
                       env=self.client_env(), check=True, timeout=30)


class Input:
    """The test client's virtual pointer and keyboard over a desktop of
    width x height pixels."""

    def __init__(self, client, compositor, width, height):
        self.proc = compositor.spawn([client, "input", str(width), str(height)],
                                     env=compositor.client_env(), stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, text=True)
        self._answer()

    def _answer(self):
        line = self.proc.stdout.readline()
        if line.strip() != "ok":
            fail("the input client did not answer (%r)" % line)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        self._answer()

    def move(self, x, y):
        self.send("move %d %d" % (x, y))

    def click(self, x, y, button=272, pause=0.15):
        self.move(x, y)
        time.sleep(pause)
        self.send("down %d" % button)
        self.send("up %d" % button)

    def drag(self, start, end, steps=12, button=272):
        self.move(*start)
        time.sleep(0.2)
        self.send("down %d" % button)
        for i in range(1, steps + 1):
            self.move(start[0] + (end[0] - start[0]) * i // steps,
                      start[1] + (end[1] - start[1]) * i // steps)
            time.sleep(0.03)
        time.sleep(0.2)
        self.send("up %d" % button)

    def key(self, code):
        self.send("key %d" % code)


ESC = 1
LEFT, RIGHT = 272, 273


class Target:
    """The test client's own window below the mascot, counting the presses
    and keys it gets."""

    def __init__(self, client, compositor, layer=True):
        self.presses = []
        self.keys = []
        self.proc = compositor.spawn([client, "target"] + (["layer"] if layer else []),
                                     env=compositor.client_env(), stdout=subprocess.PIPE,
                                     text=True)
        line = self.proc.stdout.readline()
        if not line.startswith("ready"):
            fail("the target window did not show (%r)" % line)
        os.set_blocking(self.proc.stdout.fileno(), False)

    def read(self):
        """The presses so far, as (x, y, button)."""
        while True:
            line = self.proc.stdout.readline()
            if not line:
                return self.presses
            words = line.split()
            values = tuple(int(v) for v in words[1:])
            (self.presses if words[0] == "press" else self.keys).append(values)

    def typed(self):
        """The keys typed into it so far (Linux input codes)."""
        self.read()
        return [k[0] for k in self.keys]


def rgb(path, box):
    """The pixels of a screenshot rectangle as rows of (r, g, b)."""
    x, y, w, h = box
    raw = subprocess.run(["convert", path, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                          "-depth", "8", "rgb:-"], check=True, capture_output=True,
                         timeout=30).stdout
    return [[tuple(raw[(r * w + c) * 3:(r * w + c) * 3 + 3]) for c in range(w)]
            for r in range(h)]


def drawn_box(path, box, background=TARGET_BLUE):
    """The bounding box (x, y, w, h) of the pixels inside a screenshot
    rectangle that are not the background, or None."""
    x, y, _, _ = box
    rows = rgb(path, box)
    xs = [c for row in rows for c, p in enumerate(row) if p != background]
    ys = [r for r, row in enumerate(rows) for p in row if p != background]
    if not xs:
        return None
    return x + min(xs), y + min(ys), max(xs) - min(xs) + 1, max(ys) - min(ys) + 1


def data_lines(app):
    with open(app.path("jouhou.mrdt"), "rb") as f:
        return f.read().split(b"\r\n")


def stored_position(app):
    lines = data_lines(app)
    return int(lines[10]), int(lines[11])



class NestedX(Compositor):
    """A compositor nested in an X server of the test's own (Xvfb), which it
    draws its one output into at the X server's corner and takes the X
    pointer and keyboard from: the test drives it with xdotool."""

    def __init__(self, name):
        super().__init__()
        self.name = name
        self.group = None
        self.host = None
        self.run = private_dir("sanpo-%s-run-" % name)

    def start(self, command, env_extra, socket_name):
        """Starts Xvfb, then `command(display)` in a session of its own."""
        xvfb, self.host = start_xvfb(1400, 900)
        self.procs.append(xvfb)
        if not self.host:
            fail("Xvfb did not start")
        env = dict(os.environ, DISPLAY=self.host, XDG_RUNTIME_DIR=self.run, HOME=self.run,
                   **env_extra)
        env.pop("WAYLAND_DISPLAY", None)
        self.log = open(os.path.join(tempfile.gettempdir(), self.name + ".log"), "w")
        # A session of its own, so it goes with its D-Bus and XWayland.
        self.group = subprocess.Popen(["dbus-run-session", "--", *command(self.host)], env=env,
                                      stdout=self.log, stderr=subprocess.STDOUT,
                                      start_new_session=True)
        self.socket = os.path.join(self.run, socket_name)

        def up():
            if self.group.poll() is not None:
                fail("%s ended at start:\n%s" % (self.name, open(self.log.name).read()[-3000:]))
            return os.path.exists(self.socket)
        wait_for(up, 60, self.name + "'s socket")
        time.sleep(1)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=dict(os.environ, DISPLAY=self.host), check=True,
                       timeout=20)

    def click(self, x, y, button=1, pause=0.15):
        self.xdotool("mousemove", str(x), str(y))
        time.sleep(pause)
        self.xdotool("click", str(button))

    def drag(self, start, end, steps=12):
        self.xdotool("mousemove", str(start[0]), str(start[1]))
        time.sleep(0.2)
        self.xdotool("mousedown", "1")
        for i in range(1, steps + 1):
            self.xdotool("mousemove", str(start[0] + (end[0] - start[0]) * i // steps),
                         str(start[1] + (end[1] - start[1]) * i // steps))
            time.sleep(0.03)
        time.sleep(0.2)
        self.xdotool("mouseup", "1")

    def key(self, name):
        self.xdotool("key", name)

    def screenshot(self, path):
        subprocess.run(["import", "-window", "root", path], check=True, timeout=30,
                       env=dict(os.environ, DISPLAY=self.host))

    def __exit__(self, *exc):
        # The compositor first: it spins when its X server goes first.
        if self.group and self.group.poll() is None:
            for sig in (15, 9):
                try:
                    os.killpg(self.group.pid, sig)
                except ProcessLookupError:
                    break
                try:
                    self.group.wait(timeout=10)
                    break
                except subprocess.TimeoutExpired:
                    continue
        shutil.rmtree(self.run, ignore_errors=True)
        return super().__exit__(*exc)


class Kwin(NestedX):
    """kwin_wayland with one 1280 x 800 output in a window of an Xvfb. The
    packaged binary carries a file capability this sandbox refuses to run: a
    plain copy of it runs."""

    def __init__(self):
        super().__init__("kwin")
        if shutil.which("kwin_wayland") is None:
            skip("kwin_wayland is missing")

    def __enter__(self):
        copy = os.path.join(self.run, "kwin_wayland")
        shutil.copy(shutil.which("kwin_wayland"), copy)
        self.start(lambda display: [copy, "--x11-display", display, "--width", "1280",
                                    "--height", "800", "--socket", "wayland-sanpo",
                                    "--no-lockscreen", "--no-global-shortcuts",
                                    "--no-kactivities"],
                   {"QT_QPA_PLATFORM": "xcb"}, "wayland-sanpo")
        return self


class Mutter(NestedX):
    """mutter with one 1280 x 800 output in a window of an Xvfb, and its
    XWayland, which X11 clients reach through `client_env(x11=True)`."""

    def __init__(self):
        super().__init__("mutter")
        if shutil.which("mutter") is None or shutil.which("Xwayland") is None:
            skip("mutter or Xwayland is missing")

    def __enter__(self):
        self.start(lambda display: ["mutter", "--nested", "--wayland", "--wayland-display",
                                    "wayland-sanpo"],
                   {"MUTTER_DEBUG_DUMMY_MODE_SPECS": "1280x800"}, "wayland-sanpo")

        def xwayland():
            auth = [n for n in os.listdir(self.run) if n.startswith(".mutter-Xwaylandauth")]
            log = open(self.log.name).read()
            public = [w for w in log.split() if w.startswith(":") and w[1:].rstrip(",").isdigit()]
            return auth and public and (public[0].rstrip(","), os.path.join(self.run, auth[0]))
        self.xdisplay, self.xauthority = wait_for(xwayland, 30, "mutter's XWayland")
        return self

    def client_env(self, x11=False, **extra):
        env = super().client_env(x11=x11, **extra)
        if x11:
            env["XAUTHORITY"] = self.xauthority
        return env


def settle_box(compositor, shot, area, expected=None, background=TARGET_BLUE, timeout=10,
               what="the character", **grab):
    """The drawn box in a screen area once it is `expected` (or, without
    one, once it holds still between two screenshots); fails naming what
    it last saw."""
    seen = []

    def look():
        compositor.screenshot(shot, **grab)
        box = drawn_box(shot, area, background)
        seen.append(box)
        if expected is not None:
            return box == expected
        return box is not None and len(seen) > 1 and seen[-2] == box
    if not wait_for(look, timeout, None):
        fail("%s: expected %r, last seen %r" % (what, expected, seen[-1] if seen else None))
    return seen[-1]


def start_pinned(binary, env, at=(600, 339)):
    """The program, started with its character pinned at `at`."""
    from sanpo_e2e import Sanpo, data_file_lines, write_data_file
    app = Sanpo(binary, env=env)
    write_data_file(app.path("jouhou.mrdt"), data_file_lines(pos=at, pinned=1))
    return app.start()


def clicks_beside(click, target, shot, box, gaps=(3, 6, 10)):
    """Clicks `gaps` pixels left of the figure drawn in `box` of the
    screenshot `shot`, on its widest row (where it reaches the box's left
    edge), with `click(x, y)`; returns how many presses reached `target`
    for each."""
    x, y, _, h = box
    widest = next(r for r in range(h) if rgb(shot, (x, y + r, 1, 1))[0][0] != TARGET_BLUE)
    reached = []
    for gap in gaps:
        before = len(target.read())
        click(x - gap, y + widest)
        time.sleep(0.5)
        reached.append(len(target.read()) - before)
    return reached


def saved_where_it_stood(app, where, what):
    """Fails unless the program ended by itself, saving `where` as the
    character's position."""
    if app.wait_exit(10) != 0:
        fail("%s ended the program with %d" % (what, app.proc.returncode))
    if stored_position(app) != where:
        fail("%s saved the position %r, not %r" % (what, stored_position(app), where))

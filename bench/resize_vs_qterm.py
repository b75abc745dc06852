#!/usr/bin/env python3
"""Resize repaint: the real program and QTerm side by side under one X server of their own.

A loopback host on 127.0.0.1 sends both the same dense coloured Chinese 80x24 screen (GBK) and
then stays silent. Vetra starts with the host's address; QTerm (Debian's package, run as a black
box) is connected through its Quick Login dialog. Then each window is resized in turn between two
sizes, the other window's turn alternating first, and the time from the resize request to the
last damage the X server reports on that window (XDamage, no further damage for QUIET seconds)
is that window's repaint. Each resize is sent just after the window's periodic repaints (Vetra's
connected-time clock), so they stay out of the timing. Prints the medians, the median of the pairs' ratios, and the load.

    bench/resize_vs_qterm.py [BUILD_DIR] [PAIRS]     (defaults: build, 15)
    SHOTS=DIR keeps a screenshot of both windows after the last resize.
    FRESH=1 resizes to a size not seen before each time (Vetra's font then changes each time).
"""
import ctypes
import os
import random
import select
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
from program_desk import program_folder as shared_program_folder, start_screen_host, start_xvfb  # noqa: E402

QUIET = 0.15        # no damage for this long: the repaint is over
TICK = 1.1          # the longest wait for a periodic repaint before a resize
TIMEOUT = 5.0       # a resize that shows no damage within this long fails the run
SIZES = ((900, 640), (1100, 800))
SCREEN_W, SCREEN_H = 2400, 1000
QTERM_X = 1200
XDAMAGE_NOTIFY = 0
XDAMAGE_REPORT_RAW_RECTANGLES = 0


def fail(message):
    print("resize_vs_qterm: " + message, file=sys.stderr)
    sys.exit(1)


def dense_screen():
    """A full redraw: every row addressed, coloured, mostly Chinese (as view_bench's screen)."""
    rng = random.Random(7)
    glyphs = [b"\xb5\xc4", b"\xca\xc7", b"\xd6\xd0", b"\xce\xc4", b"\xbb\xb6", b"\xd3\xad", b"\xa1\xf6", b"\xa1\xef"]
    out = bytearray(b"\x1b[H\x1b[J")
    for row in range(1, 25):
        out += b"\x1b[%d;1H" % row
        col = 0
        while col < 78:
            if rng.randrange(6) == 0:
                out += b"\x1b[%d;3%d;4%dm" % (rng.randrange(2), rng.randrange(8), rng.randrange(8))
            if rng.randrange(4):
                out += glyphs[rng.randrange(8)]
                col += 2
            else:
                out += bytes([ord("a") + rng.randrange(26)])
                col += 1
        out += b"\x1b[m"
    return bytes(out)


class XEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("pad0", ctypes.c_int), ("serial", ctypes.c_ulong),
                ("send_event", ctypes.c_int), ("pad1", ctypes.c_int), ("display", ctypes.c_void_p),
                ("drawable", ctypes.c_ulong), ("damage", ctypes.c_ulong), ("level", ctypes.c_int),
                ("more", ctypes.c_int), ("timestamp", ctypes.c_ulong), ("x", ctypes.c_short), ("y", ctypes.c_short),
                ("width", ctypes.c_ushort), ("height", ctypes.c_ushort), ("rest", ctypes.c_long * 16)]


class Damage:
    """Damage reports of top-level windows, straight from the X server."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xd = ctypes.CDLL("libXdamage.so.1")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for f in ("XPending", "XConnectionNumber", "XFlush", "XSync"):
            getattr(self.x, f).argtypes = [ctypes.c_void_p] + ([ctypes.c_int] if f == "XSync" else [])
        self.x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        self.x.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
        self.x.XMoveWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int]
        self.xd.XDamageQueryExtension.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int),
                                                  ctypes.POINTER(ctypes.c_int)]
        self.xd.XDamageCreate.restype = ctypes.c_ulong
        self.xd.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            fail("cannot open display " + display)
        base, error = ctypes.c_int(), ctypes.c_int()
        if not self.xd.XDamageQueryExtension(self.dpy, ctypes.byref(base), ctypes.byref(error)):
            fail("the X server has no DAMAGE extension")
        self.notify = base.value + XDAMAGE_NOTIFY
        self.fd = self.x.XConnectionNumber(self.dpy)
        self.last = {}

    def watch(self, window):
        self.xd.XDamageCreate(self.dpy, window, XDAMAGE_REPORT_RAW_RECTANGLES)
        self.x.XSync(self.dpy, 0)

    def drain(self, until):
        """Reads events until the monotonic time `until`, noting each window's last damage."""
        event = XEvent()
        while True:
            while self.x.XPending(self.dpy):
                self.x.XNextEvent(self.dpy, ctypes.byref(event))
                if event.type == self.notify:
                    self.last[event.drawable] = time.monotonic()
                    if os.environ.get("DEBUG"):
                        print(f"  {time.monotonic():.4f} {event.drawable:#x} {event.x},{event.y} {event.width}x{event.height}")
            left = until - time.monotonic()
            if left <= 0:
                return
            select.select([self.fd], [], [], left)

    def resize_and_time(self, window, width, height):
        # Just after a periodic repaint (Vetra's status line shows the connected time, a repaint
        # a second), so none falls inside the timing: waits up to TICK for one, then resizes.
        self.last.pop(window, None)
        wait_until = time.monotonic() + TICK
        while time.monotonic() < wait_until and window not in self.last:
            self.drain(time.monotonic() + 0.01)
        self.drain(time.monotonic() + 0.02)
        self.last.pop(window, None)
        start = time.monotonic()
        if os.environ.get("DEBUG"):
            print(f"resize {window:#x} at {start:.4f}")
        self.x.XResizeWindow(self.dpy, window, width, height)
        self.x.XFlush(self.dpy)
        deadline = start + TIMEOUT
        while time.monotonic() < deadline:
            self.drain(time.monotonic() + 0.02)
            seen = self.last.get(window)
            if seen is not None and time.monotonic() - seen >= QUIET:
                return seen - start
        return None

    def move(self, window, x, y):
        self.x.XMoveWindow(self.dpy, window, x, y)
        self.x.XSync(self.dpy, 0)


def windows_of(pid, display):
    env = dict(os.environ, DISPLAY=display)
    out = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(pid)], env=env,
                         capture_output=True, text=True).stdout.split()
    found = []
    for w in out:
        geo = subprocess.run(["xdotool", "getwindowgeometry", "--shell", w], env=env, capture_output=True,
                             text=True).stdout
        values = dict(line.split("=", 1) for line in geo.split() if "=" in line)
        found.append((int(values.get("WIDTH", 0)) * int(values.get("HEIGHT", 0)), int(w), values))
    return sorted(found, reverse=True)


def wait_window(pid, display, what, minimum_area=200 * 200):
    deadline = time.monotonic() + 30
    while time.monotonic() < deadline:
        found = windows_of(pid, display)
        if found and found[0][0] >= minimum_area:
            return found[0][1]
        time.sleep(0.2)
    fail(f"no window of {what} showed")


def start_vetra(bin_dir, folder, display, port):
    shared_program_folder(bin_dir, folder)
    os.makedirs(os.path.join(folder, "run"), mode=0o700)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder,
               XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    log = open(os.path.join(folder, "log"), "wb")
    return subprocess.Popen([os.path.join(folder, "vetra"), f"telnet://127.0.0.1:{port}/"], env=env,
                            stdout=log, stderr=log)


def start_qterm(folder, display, port):
    """QTerm connected to the host through its Quick Login dialog, driven as a user would."""
    os.makedirs(folder)
    os.makedirs(os.path.join(folder, "run"), mode=0o700)
    env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    log = open(os.path.join(folder, "log"), "wb")
    qterm = subprocess.Popen(["qterm"], env=env, stdout=log, stderr=log, cwd=folder)
    main = wait_window(qterm.pid, display, "qterm")
    time.sleep(1.0)

    def xdo(*args):
        subprocess.run(["xdotool"] + [str(a) for a in args], env=env, check=True)

    # The tool bar's second button opens Quick Login; its fields: address, then port.
    xdo("mousemove", "--window", main, 138, 50, "click", "1")
    deadline = time.monotonic() + 10
    dialog = None
    while time.monotonic() < deadline and dialog is None:
        time.sleep(0.3)
        for _, w, values in windows_of(qterm.pid, display):
            if w != main and int(values.get("HEIGHT", 0)) > 150:
                dialog = w
    if dialog is None:
        fail("QTerm's Quick Login dialog did not open")
    xdo("mousemove", "--window", dialog, 360, 47, "click", "--repeat", "3", "1")
    xdo("key", "ctrl+a")
    xdo("type", "127.0.0.1")
    xdo("mousemove", "--window", dialog, 350, 79, "click", "--repeat", "3", "1")
    xdo("key", "ctrl+a")
    xdo("type", str(port))
    xdo("key", "Return")
    return qterm, main


def stop(process):
    process.terminate()
    try:
        process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    pairs = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    bin_dir = os.path.join(os.path.abspath(build), "bin")
    if not shutil.which("qterm"):
        fail("qterm is not installed (scripts/install-deps --bench)")
    try:
        xvfb, display = start_xvfb(SCREEN_W, SCREEN_H)
    except RuntimeError as e:
        fail(str(e))
    host = start_screen_host(dense_screen())
    port = host.getsockname()[1]
    work = tempfile.mkdtemp(prefix="vetra-resize-")
    vetra = qterm = None
    try:
        damage = Damage(display)
        vetra = start_vetra(bin_dir, os.path.join(work, "vetra"), display, port)
        vetra_window = wait_window(vetra.pid, display, "vetra")
        qterm, qterm_window = start_qterm(os.path.join(work, "qterm"), display, port)
        damage.move(vetra_window, 0, 0)
        damage.move(qterm_window, QTERM_X, 0)
        for w in (vetra_window, qterm_window):
            damage.watch(w)
        time.sleep(3)  # both connected and painted
        sides = {"vetra": (vetra_window, []), "qterm": (qterm_window, [])}
        for name, (window, _) in sides.items():  # one uncounted resize each, to the first size
            damage.resize_and_time(window, *SIZES[0])
        ratios = []
        fresh = os.environ.get("FRESH") == "1"
        for i in range(pairs):
            # FRESH=1: a size not seen before each time (as a dragged edge gives: new font sizes).
            size = (SIZES[0][0] + 12 * (i + 1), SIZES[0][1] + 9 * (i + 1)) if fresh else SIZES[(i + 1) % 2]
            order = ("vetra", "qterm") if i % 2 == 0 else ("qterm", "vetra")
            got = {}
            for name in order:
                t = damage.resize_and_time(sides[name][0], *size)
                if t is None:
                    fail(f"{name}'s window showed no repaint within {TIMEOUT} s of a resize")
                got[name] = t
                sides[name][1].append(t)
            ratios.append(got["vetra"] / got["qterm"])
        if os.environ.get("SHOTS"):
            os.makedirs(os.environ["SHOTS"], exist_ok=True)
            subprocess.run(["import", "-window", "root", os.path.join(os.environ["SHOTS"], "resize.png")],
                           env=dict(os.environ, DISPLAY=display))
        load = os.getloadavg()[0]
        v, q = statistics.median(sides["vetra"][1]), statistics.median(sides["qterm"][1])
        between = (f"from {SIZES[0][0]}x{SIZES[0][1]} up, a new size each time" if fresh else
                   f"between {SIZES[0][0]}x{SIZES[0][1]} and {SIZES[1][0]}x{SIZES[1][1]}")
        print(f"resize repaint, {pairs} pairs {between}, median (load {load:.1f}):")
        print(f"  vetra {v * 1000:7.1f} ms   qterm {q * 1000:7.1f} ms   ratio {statistics.median(ratios):.2f}x"
              f"   (goal: at most 0.5x)")
        print(f"  vetra runs: " + " ".join(f"{t * 1000:.1f}" for t in sides["vetra"][1]))
        print(f"  qterm runs: " + " ".join(f"{t * 1000:.1f}" for t in sides["qterm"][1]))
    finally:
        for p in (vetra, qterm):
            if p is not None:
                stop(p)
        xvfb.terminate()
        xvfb.wait()
        host.close()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

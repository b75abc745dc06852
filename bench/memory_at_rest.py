#!/usr/bin/env python3
"""Memory at rest: the real program with one idle connected tab.

Starts an X server of its own (Xvfb), a loopback host on 127.0.0.1 that sends a coloured welcome
and then stays silent, and BUILD/bin/vetra in a fresh portable program folder with the host's
address. Watches the screen until the welcome's bright yellow shows (the first painted frame of
the connection, timed from the program's start), lets the program idle, and reads its resident
memory (VmRSS). Prints the medians of a few runs after one uncounted warm-up start.

Beside each run, in turn so both meet the same load, xterm starts on the same host through the
telnet client and its first frame (the same yellow) is timed the same way, with its memory; the
ratio is the median of the pairs'. A bare Qt window (bench/qt_window_floor.cpp, built beside the
program) is timed and measured the same way in the same turns: the floor any Qt Widgets start has
here. Debian 12's luit gives no output for GBK (it dies), so xterm
shows the GB line undecoded; the yellow line it is timed on is ASCII either way.

    bench/memory_at_rest.py [BUILD_DIR] [RUNS]     (defaults: build, 5)
    DETAIL=1 also lists the largest mappings of the last run.
    TABS=N opens N idle tabs of the host instead of one (the first from the command line, the
    others handed over by second starts) and skips xterm.
"""
import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
from program_desk import program_folder as shared_program_folder, start_screen_host, start_xvfb  # noqa: E402

SETTLE_SECONDS = 3
WELCOME = (b"\x1b[2J\x1b[1;33mWelcome to the loopback board\x1b[0m\r\n"
           b"\xbb\xb6\xd3\xad\xb9\xe2\xc1\xd9\r\n\x1b[32mguest\x1b[0m: ")


def fail(message):
    print("memory_at_rest: " + message, file=sys.stderr)
    sys.exit(1)


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """Reads the root window straight from the X server, a few milliseconds a look."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.POINTER(XImage)
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                     ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XDestroyImage.argtypes = [ctypes.POINTER(XImage)]
        self.dpy = self.x.XOpenDisplay(display.encode())
        if not self.dpy:
            fail("cannot open display " + display)
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def yellow_at(self, x, y, width, height):
        """Where the first pixel of the welcome's yellow is in the rectangle, or None."""
        image = self.x.XGetImage(self.dpy, self.root, x, y, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        per_line = im.bytes_per_line
        self.x.XDestroyImage(image)
        # 24-bit colour in 32-bit pixels, blue first: (255, 255, 0) is 00 ff ff.
        i = data.find(b"\x00\xff\xff")
        while i >= 0 and i % 4:
            i = data.find(b"\x00\xff\xff", i + 1)
        return None if i < 0 else (x + (i % per_line) // 4, y + i // per_line)


def start_x():
    try:
        return start_xvfb(1280, 800)
    except RuntimeError as e:
        fail(str(e))


def start_host():
    """The loopback board the benches connect to: the welcome, then it reads until the close."""
    return start_screen_host(WELCOME)


def program_folder(bin_dir, folder):
    """A fresh portable program folder with a private runtime folder for the run."""
    shared_program_folder(bin_dir, folder)
    os.makedirs(os.path.join(folder, "run"), mode=0o700)


def status_mb(pid, field):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(field + ":"):
                return int(line.split()[1]) / 1024
    return 0.0


def largest_mappings(pid, count=int(os.environ.get("DETAIL_COUNT", "20"))):
    sizes, name = {}, "[anonymous]"
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            parts = line.split()
            if "-" in parts[0] and len(parts) >= 5 and parts[0][0] in "0123456789abcdef":
                name = parts[5] if len(parts) > 5 else "[anonymous]"
            elif parts[0] == "Rss:":
                sizes[name] = sizes.get(name, 0) + int(parts[1])
    for n, kb in sorted(sizes.items(), key=lambda e: -e[1])[:count]:
        print(f"{kb / 1024:8.1f}  {n}")


# The first start of each program looks at the whole screen and keeps where its yellow showed:
# a fresh program folder places the window the same way every time. Later starts look at a
# small patch there every millisecond (a look at the whole screen keeps the X server busy for
# milliseconds, which delays a program's start and rounds each figure up to the next look),
# with a whole look every 100 ms in case the window came up elsewhere.
SPOTS = {}
PATCH = (16, 8, 48, 24)  # left and up of the spot, width, height


def wait_for_yellow(process, start, screen, what, log_path):
    spot = SPOTS.get(what)
    last_whole = 0.0
    while time.monotonic() - start < 30 and process.poll() is None:
        now = time.monotonic()
        if spot:
            left, up, width, height = PATCH
            x, y = max(0, spot[0] - left), max(0, spot[1] - up)
            if screen.yellow_at(x, y, width, height):
                return time.monotonic() - start
        if not spot or now - last_whole >= 0.1:
            last_whole = now
            found = screen.yellow_at(0, 0, 1280, 800)
            if found:
                if spot:
                    print(f"memory_at_rest: {what}'s yellow showed at {found}, not at {spot}", file=sys.stderr)
                SPOTS[what] = found
                return time.monotonic() - start
        time.sleep(0.001 if spot else 0.005)
    fail(f"the welcome never showed in {what}; log: " + open(log_path, errors="replace").read())


def stop(process):
    process.terminate()
    try:
        process.wait(20)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def timed_start(argv, env, folder, what, screen):
    """Starts argv, times its yellow, lets it idle and reads its VmRSS; its window is gone after."""
    log_path = os.path.join(folder, "log")
    with open(log_path, "wb") as log:
        start = time.monotonic()
        process = subprocess.Popen(argv, env=env, stdout=log, stderr=log)
        try:
            painted = wait_for_yellow(process, start, screen, what, log_path)
            time.sleep(SETTLE_SECONDS)
            rss = status_mb(process.pid, "VmRSS")
        finally:
            stop(process)
    time.sleep(0.3)  # its window gone before the next start looks for yellow
    return rss, painted


def xterm_run(folder, display, port, screen):
    """xterm on the same host, through the telnet client."""
    os.makedirs(folder)
    env = dict(os.environ, DISPLAY=display, HOME=folder, LANG="C.UTF-8", LC_ALL="C.UTF-8")
    return timed_start(["xterm", "-geometry", "80x24+0+0", "-fa", "WenQuanYi Zen Hei Mono", "-fs", "12", "-e",
                        "telnet", "127.0.0.1", str(port)], env, folder, "xterm", screen)


def floor_run(bin_dir, folder, display, screen):
    """The bare Qt window of bench/qt_window_floor.cpp: what any Qt Widgets start costs here."""
    os.makedirs(folder, mode=0o700)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder, XDG_RUNTIME_DIR=folder)
    return timed_start([os.path.join(bin_dir, "qt_window_floor")], env, folder, "the bare Qt window", screen)


def one_run(bin_dir, folder, display, port, screen, detail, tabs=1, host=None):
    program_folder(bin_dir, folder)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder,
               XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    with open(os.path.join(folder, "log"), "wb") as log:
        first = host.accepted if host is not None else 0
        start = time.monotonic()
        vetra = subprocess.Popen([os.path.join(folder, "vetra"), f"telnet://127.0.0.1:{port}/"],
                                 env=env, stdout=log, stderr=log)
        try:
            painted = wait_for_yellow(vetra, start, screen, "vetra", os.path.join(folder, "log"))
            for _ in range(tabs - 1):
                subprocess.run([os.path.join(folder, "vetra"), f"telnet://127.0.0.1:{port}/"],
                               env=env, stdout=log, stderr=log, timeout=20)
            if host is not None:  # every tab connected, or the figure is not for that many
                deadline = time.monotonic() + 60
                while host.accepted - first < tabs and time.monotonic() < deadline:
                    time.sleep(0.1)
                if host.accepted - first < tabs:
                    fail(f"only {host.accepted - first} of {tabs} tabs connected")
            time.sleep(SETTLE_SECONDS + tabs * 0.02)
            rss = status_mb(vetra.pid, "VmRSS")
            if detail:
                print("largest mappings of the last run (resident MB):")
                largest_mappings(vetra.pid)
        finally:
            stop(vetra)
    time.sleep(0.3)
    return rss, painted


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    bin_dir = os.path.abspath(os.path.join(build, "bin"))
    if not os.path.exists(os.path.join(bin_dir, "vetra")):
        fail(f"no program at {bin_dir}/vetra")
    if not shutil.which("Xvfb"):
        fail("needs Xvfb")
    work = tempfile.mkdtemp(prefix="vetra-memory-")
    x_server, display = start_x()
    host = start_host()
    try:
        screen = Screen(display)
        port = host.getsockname()[1]
        tabs = int(os.environ.get("TABS", "1"))
        with_xterm = tabs == 1 and shutil.which("xterm") and shutil.which("telnet")
        with_floor = tabs == 1 and os.path.exists(os.path.join(bin_dir, "qt_window_floor"))
        # One start of each first that is not counted: it finds the libraries on disk, the others in memory.
        one_run(bin_dir, os.path.join(work, "warm-up"), display, port, screen, False)
        if with_xterm:
            xterm_run(os.path.join(work, "xterm-warm-up"), display, port, screen)
        if with_floor:
            floor_run(bin_dir, os.path.join(work, "floor-warm-up"), display, screen)
        rss, painted, xrss, xpainted, frss, fpainted = [], [], [], [], [], []
        for run in range(runs):
            def ours():
                r, p = one_run(bin_dir, os.path.join(work, f"run{run}"), display, port, screen,
                               os.environ.get("DETAIL") == "1" and run == runs - 1, tabs, host)
                rss.append(r)
                painted.append(p)

            def theirs():
                r, p = xterm_run(os.path.join(work, f"xterm{run}"), display, port, screen)
                xrss.append(r)
                xpainted.append(p)
            def floor():
                r, p = floor_run(bin_dir, os.path.join(work, f"floor{run}"), display, screen)
                frss.append(r)
                fpainted.append(p)
            # Turn about which starts first, so none always finds the others' pages warm.
            sides = [ours] + ([theirs] if with_xterm else []) + ([floor] if with_floor else [])
            for side in sides[run % len(sides):] + sides[:run % len(sides)]:
                side()
        runs_of = lambda values, f: " ".join(f.format(v) for v in values)
        print(f"memory at rest, {tabs} idle connected tab{'s' if tabs > 1 else ''}, {runs} runs, load "
              f"{os.getloadavg()[0]:.1f}: VmRSS {statistics.median(rss):.1f} MB "
              f"(runs: {runs_of(rss, '{:.1f}')})")
        print(f"first painted frame of the connection: {statistics.median(painted):.3f} s after start "
              f"(runs: {runs_of(painted, '{:.3f}')})")
        if with_xterm:
            ratio = statistics.median(p / x for p, x in zip(painted, xpainted))
            print(f"xterm + telnet on the same host: first frame {statistics.median(xpainted):.3f} s "
                  f"(runs: {runs_of(xpainted, '{:.3f}')}), VmRSS {statistics.median(xrss):.1f} MB; "
                  f"first frame vetra/xterm {ratio:.2f}x (median of the pairs)")
        else:
            print("xterm: not run (needs xterm and telnet: scripts/install-deps --bench)" if tabs == 1 else "")
        if with_floor:
            line = (f"bare Qt window (bench/qt_window_floor.cpp, no connection): first frame "
                    f"{statistics.median(fpainted):.3f} s (runs: {runs_of(fpainted, '{:.3f}')}), VmRSS "
                    f"{statistics.median(frss):.1f} MB")
            if with_xterm:
                line += f"; floor/xterm {statistics.median(f / x for f, x in zip(fpainted, xpainted)):.2f}x"
            print(line)
    finally:
        host.close()
        x_server.terminate()
        x_server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Memory at rest: the real program with one idle connected tab.

Starts an X server of its own (Xvfb), a loopback host on 127.0.0.1 that sends a coloured welcome
and then stays silent, and BUILD/bin/vetra in a fresh portable program folder with the host's
address. Watches the screen until the welcome's bright yellow shows (the first painted frame of
the connection, timed from the program's start), lets the program idle, and reads its resident
memory (VmRSS). Prints the medians of a few runs after one uncounted warm-up start.

    bench/memory_at_rest.py [BUILD_DIR] [RUNS]     (defaults: build, 5)
    DETAIL=1 also lists the largest mappings of the last run.
"""
import ctypes
import os
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
from program_desk import program_folder as shared_program_folder, start_xvfb  # noqa: E402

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

    def shows_yellow(self, width, height):
        image = self.x.XGetImage(self.dpy, self.root, 0, 0, width, height, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        self.x.XDestroyImage(image)
        # 24-bit colour in 32-bit pixels, blue first: (255, 255, 0) is 00 ff ff.
        i = data.find(b"\x00\xff\xff")
        while i >= 0 and i % 4:
            i = data.find(b"\x00\xff\xff", i + 1)
        return i >= 0


def start_x():
    try:
        return start_xvfb(1280, 800)
    except RuntimeError as e:
        fail(str(e))


def start_host():
    server = socket.socket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(8)

    def serve(conn):
        conn.sendall(WELCOME)
        while conn.recv(4096):
            pass

    def accept():
        while True:
            try:
                conn, _ = server.accept()
            except OSError:
                return
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return server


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


def largest_mappings(pid, count=20):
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


def one_run(bin_dir, folder, display, port, screen, detail):
    program_folder(bin_dir, folder)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder,
               XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    with open(os.path.join(folder, "log"), "wb") as log:
        start = time.monotonic()
        vetra = subprocess.Popen([os.path.join(folder, "vetra"), f"telnet://127.0.0.1:{port}/"],
                                 env=env, stdout=log, stderr=log)
        try:
            painted = None
            while time.monotonic() - start < 30 and vetra.poll() is None:
                if screen.shows_yellow(1280, 800):
                    painted = time.monotonic() - start
                    break
                time.sleep(0.005)
            if painted is None:
                fail("the welcome never showed; log: " + open(os.path.join(folder, "log")).read())
            time.sleep(SETTLE_SECONDS)
            rss = status_mb(vetra.pid, "VmRSS")
            if detail:
                print("largest mappings of the last run (resident MB):")
                largest_mappings(vetra.pid)
        finally:
            vetra.terminate()
            try:
                vetra.wait(20)
            except subprocess.TimeoutExpired:
                vetra.kill()
                vetra.wait()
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
        # One start first that is not counted: it finds the libraries on disk, the others in memory.
        one_run(bin_dir, os.path.join(work, "warm-up"), display, host.getsockname()[1], screen, False)
        rss, painted = [], []
        for run in range(runs):
            r, p = one_run(bin_dir, os.path.join(work, f"run{run}"), display,
                           host.getsockname()[1], screen, os.environ.get("DETAIL") == "1" and run == runs - 1)
            rss.append(r)
            painted.append(p)
        print(f"memory at rest, one idle connected tab, {runs} runs: "
              f"VmRSS {statistics.median(rss):.1f} MB (runs: {' '.join(f'{v:.1f}' for v in rss)}); "
              f"first painted frame of the connection {statistics.median(painted):.3f} s after start "
              f"(runs: {' '.join(f'{v:.3f}' for v in painted)})")
    finally:
        host.close()
        x_server.terminate()
        x_server.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

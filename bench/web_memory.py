#!/usr/bin/env python3
"""Memory of web tabs: the real program with 1, 5 and 20 web tabs of a local page, then 20 web
tabs beside 20 BBS tabs, and 20 BBS tabs alone (which must not map the web engine at all).

Starts an X server of its own (Xvfb), a page server and a quiet telnet host on 127.0.0.1, and
BUILD/bin/vetra in a fresh portable program folder. The first address is the program's command
line; every further one is handed over by a second start, as a user opening links would, each
once the page before it has been served and shown. Once every page has been served and the tabs
have idled, it reads the proportional set size (Pss, shared pages
split between the processes using them) of the program and of each engine process it started,
and prints them per scenario.

Pss moves with the rest of the machine: every page shared with another process (the Qt libraries
with any other Qt program running, a test suite say) is split with it, so the same run reads lower
on a busy machine. Beside the Pss sum it prints "counted once": every physical page mapped by the
program's whole process tree counted once, however many of its processes map it and whatever else
maps it too (page frame numbers from /proc/PID/pagemap, which needs root). On a quiet machine the
two agree; only the second holds still when other programs share the libraries.

    bench/web_memory.py [BUILD_DIR]     (default: build)
    GL=1 starts the program with the X11 GL integration (QT_XCB_GL_INTEGRATION=xcb_glx).
    AS_USER=NAME (when run as root) starts the program as that user, as a user's desktop would:
    then the engine's sandbox and its zygotes are on (as root they cannot be).
"""
import http.server
import os
import pwd
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from array import array

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from memory_at_rest import fail, program_folder, start_host, start_x  # noqa: E402

SETTLE_SECONDS = 6
SHOWN_SECONDS = 0.5
PAGE = ("<html><head><title>Local page {n}</title></head><body><h1>Local page {n}</h1>"
        "<p>" + "A line of text on a page served from 127.0.0.1. " * 40 + "</p></body></html>")
SCENARIOS = [("20 BBS tabs alone", 0, 20), ("1 web tab", 1, 0), ("5 web tabs", 5, 0),
             ("20 web tabs", 20, 0), ("20 web tabs + 20 BBS tabs", 20, 20)]


class Pages(http.server.BaseHTTPRequestHandler):
    served = set()

    def do_GET(self):
        n = self.path.strip("/") or "0"
        body = PAGE.format(n=n).encode()
        self.send_response(200)
        self.send_header("Content-Type", "text/html")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
        Pages.served.add(self.path)

    def log_message(self, *args):
        pass


def pss_mb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


PAGE_SIZE = os.sysconf("SC_PAGE_SIZE")
_PRESENT, _FRAME = 1 << 63, (1 << 55) - 1


def resident_ranges(pid):
    """The address ranges of pid that have pages in memory (engines reserve far larger spans)."""
    out, span = [], None
    with open(f"/proc/{pid}/smaps") as f:
        for line in f:
            head = line.split(" ", 1)[0]
            if "-" in head and not head.endswith(":"):
                start, end = head.split("-")
                span = (int(start, 16), int(end, 16))
            elif line.startswith("Rss:") and int(line.split()[1]) > 0:
                out.append(span)
    return out


def frames(pid):
    """The physical page frames of pid's resident pages."""
    found = set()
    try:
        with open(f"/proc/{pid}/pagemap", "rb") as pagemap:
            for start, end in resident_ranges(pid):
                pagemap.seek(start // PAGE_SIZE * 8)
                entries = array("Q")
                entries.frombytes(pagemap.read((end - start) // PAGE_SIZE * 8))
                found.update(e & _FRAME for e in entries if e & _PRESENT)
    except OSError:
        pass
    return found


def counted_once_mb(pids):
    """Every physical page of the process set once; None where frame numbers are hidden (not root)."""
    every = set()
    for pid in pids:
        every |= frames(pid)
    every.discard(0)  # unprivileged readers see 0 for every frame
    return len(every) * PAGE_SIZE / 2**20 if every else None


def once_text(mb):
    return f"{mb:7.1f}MB" if mb is not None else "   n/a  "


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
            except OSError:
                pass
    out, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            out.append(child)
            todo.append(child)
    return out


def parent_of(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            return int(f.read().rsplit(")", 1)[1].split()[1])
    except OSError:
        return 0


def process_kind(pid):
    """The engine's name for a child process: its --type= switch; a process forked from a zygote
    keeps the zygote's command line, so it is named by that (a renderer, or a utility)."""
    try:
        with open(f"/proc/{pid}/cmdline", "rb") as f:
            args = f.read().split(b"\0")
    except OSError:
        return "?"
    kind = next((a[7:].decode() for a in args if a.startswith(b"--type=")), None)
    if kind is None:
        return os.path.basename(args[0].decode()) if args and args[0] else "?"
    if kind == "zygote" and process_kind(parent_of(pid)) in ("zygote", "forked by zygote"):
        return "forked by zygote"
    return kind


def split_text(pids):
    return ", ".join(f"{process_kind(p)} {pss_mb(p):.1f}" for p in pids)


def maps_engine(pid):
    with open(f"/proc/{pid}/maps") as f:
        return "libQt6WebEngineCore" in f.read()


def as_user(folder):
    """The Popen arguments that run a program as AS_USER in `folder` (which it is given), if set."""
    name = os.environ.get("AS_USER")
    if not name:
        return {}
    account = pwd.getpwnam(name)
    subprocess.run(["chown", "-R", f"{account.pw_uid}:{account.pw_gid}", folder], check=True)
    parent = os.path.dirname(folder)
    os.chmod(parent, os.stat(parent).st_mode | 0o111)  # the user passes through to its folder
    return {"user": account.pw_uid, "group": account.pw_gid, "extra_groups": []}


def run(bin_dir, folder, display, web_port, bbs_port, webs, bbss):
    program_folder(bin_dir, folder)
    who = as_user(folder)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=folder,
               XDG_RUNTIME_DIR=os.path.join(folder, "run"))
    env.pop("QT_XCB_GL_INTEGRATION", None)
    if os.environ.get("GL") == "1":
        env["QT_XCB_GL_INTEGRATION"] = "xcb_glx"
    addresses = [f"http://127.0.0.1:{web_port}/{i}" for i in range(webs)]
    addresses += [f"telnet://127.0.0.1:{bbs_port}/"] * bbss
    Pages.served.clear()
    program = os.path.join(folder, "vetra")
    log = open(os.path.join(folder, "log"), "wb")
    vetra = subprocess.Popen([program, addresses[0]], env=env, stdout=log, stderr=log, **who)
    try:
        time.sleep(2)
        for i, address in enumerate(addresses[1:], 1):
            subprocess.run([program, address], env=env, stdout=log, stderr=log, timeout=20, **who)
            # Each new tab comes to the front; the next one waits until its page has been served
            # and painted, so every tab has been seen once (a tab put behind before its first
            # frame would cost less, and how many do is a race that moved the figure by 10 MB).
            if i < webs:
                wait_until = time.monotonic() + 20
                while f"/{i}" not in Pages.served and time.monotonic() < wait_until:
                    time.sleep(0.05)
                time.sleep(SHOWN_SECONDS)
        deadline = time.monotonic() + 60
        while len(Pages.served) < webs and time.monotonic() < deadline:
            time.sleep(0.2)
        if len(Pages.served) < webs:
            fail(f"only {len(Pages.served)} of {webs} pages were loaded")
        time.sleep(SETTLE_SECONDS)
        main = pss_mb(vetra.pid)
        engines = [p for p in descendants(vetra.pid)]
        engine_mb = sum(pss_mb(p) for p in engines)
        return (main, len(engines), engine_mb, maps_engine(vetra.pid), counted_once_mb([vetra.pid] + engines),
                split_text(engines))
    finally:
        vetra.terminate()
        try:
            vetra.wait(30)
        except subprocess.TimeoutExpired:
            vetra.kill()
            vetra.wait()
        log.close()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    bin_dir = os.path.abspath(os.path.join(build, "bin"))
    for need in ("vetra", "libvetra_web_engine.so"):
        if not os.path.exists(os.path.join(bin_dir, need)):
            fail(f"no {need} in {bin_dir}")
    work = tempfile.mkdtemp(prefix="vetra-web-memory-")
    x_server, display = start_x()
    bbs = start_host()
    pages = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Pages)
    threading.Thread(target=pages.serve_forever, daemon=True).start()
    try:
        print(f"{'scenario':28} {'program':>9} {'engine processes':>18} {'Pss sum':>9} {'counted once':>12}"
              "  engine mapped   (all MB)")
        for i, (name, webs, bbss) in enumerate(SCENARIOS):
            main_mb, count, engine_mb, mapped, once, split = run(bin_dir, os.path.join(work, str(i)), display,
                                                    pages.server_address[1], bbs.getsockname()[1],
                                                    webs, bbss)
            print(f"{name:28} {main_mb:7.1f}MB {count:4d} {engine_mb:10.1f}MB {main_mb + engine_mb:7.1f}MB"
                  f"   {once_text(once)}  {'yes' if mapped else 'no'}", flush=True)
            if split:
                print(f"{'':28}   engine Pss: {split}", flush=True)
    finally:
        pages.shutdown()
        bbs.close()
        x_server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Memory of web tabs: the real program with 1, 5 and 20 web tabs of a local page, then 20 web
tabs beside 20 BBS tabs, and 20 BBS tabs alone (which must not map the web engine at all).

Starts an X server of its own (Xvfb), a page server and a quiet telnet host on 127.0.0.1, and
BUILD/bin/vetra in a fresh portable program folder. The first address is the program's command
line; every further one is handed over by a second start, as a user opening links would. Once every
page has been served and the tabs have idled, it reads the proportional set size (Pss, shared pages
split between the processes using them) of the program and of each engine process it started,
and prints them per scenario.

    bench/web_memory.py [BUILD_DIR]     (default: build)
    GL=1 starts the program with the X11 GL integration (QT_XCB_GL_INTEGRATION=xcb_glx).
"""
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from memory_at_rest import fail, program_folder, start_host, start_x  # noqa: E402

SETTLE_SECONDS = 6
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


def maps_engine(pid):
    with open(f"/proc/{pid}/maps") as f:
        return "libQt6WebEngineCore" in f.read()


def run(bin_dir, folder, display, web_port, bbs_port, webs, bbss):
    program_folder(bin_dir, folder)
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
    vetra = subprocess.Popen([program, addresses[0]], env=env, stdout=log, stderr=log)
    try:
        time.sleep(2)
        for address in addresses[1:]:
            subprocess.run([program, address], env=env, stdout=log, stderr=log, timeout=20)
        deadline = time.monotonic() + 60
        while len(Pages.served) < webs and time.monotonic() < deadline:
            time.sleep(0.2)
        if len(Pages.served) < webs:
            fail(f"only {len(Pages.served)} of {webs} pages were loaded")
        time.sleep(SETTLE_SECONDS)
        main = pss_mb(vetra.pid)
        engines = [p for p in descendants(vetra.pid)]
        engine_mb = sum(pss_mb(p) for p in engines)
        return main, len(engines), engine_mb, maps_engine(vetra.pid)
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
        print(f"{'scenario':28} {'program':>9} {'engine processes':>18} {'total':>9}  engine mapped")
        for i, (name, webs, bbss) in enumerate(SCENARIOS):
            main_mb, count, engine_mb, mapped = run(bin_dir, os.path.join(work, str(i)), display,
                                                    pages.server_address[1], bbs.getsockname()[1],
                                                    webs, bbss)
            print(f"{name:28} {main_mb:7.1f}MB {count:4d} {engine_mb:10.1f}MB {main_mb + engine_mb:7.1f}MB"
                  f"  {'yes' if mapped else 'no'}", flush=True)
    finally:
        pages.shutdown()
        bbs.close()
        x_server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

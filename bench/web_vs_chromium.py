#!/usr/bin/env python3
"""Web tabs beside Chromium: 1, 5 and 20 tabs of one local page in the real program and in
Debian's chromium, in turn within the same run so both meet the same load.

Uses bench/web_memory.py's page server, X server and program runs. Chromium gets the same pages
on its command line (one tab each) in a fresh profile, as root with --no-sandbox, with every host
but 127.0.0.1 unresolvable and its background traffic off, so nothing leaves the machine. Every
tab is shown once on both sides (each of Vetra's comes to the front as it opens; Chromium's are
gone through with Ctrl+Tab): a tab never shown costs either side less, and how many were is a
race otherwise. Once every page has been served and the tabs have idled, each side's whole process tree is measured
twice: the sum of its processes' proportional set sizes (Pss), and every physical page the tree
maps counted once (web_memory.counted_once_mb, root only). Pss splits a page shared with programs
outside the tree (the Qt libraries with any other Qt program running) with them, which flatters
Vetra on a busy machine and not Chromium, whose libraries are its own; the count once holds still,
and equals the Pss sum on a quiet machine. The ratio is judged on the count once (on Pss where frame
numbers cannot be read), and the output says which. Also prints the Chromium version of each
engine as the page server saw it in the User-Agent.

    bench/web_vs_chromium.py [BUILD_DIR] [ROUNDS]     (defaults: build, 1)
    AS_USER=NAME (when run as root) runs both as that user, with their sandboxes on.
"""
import http.server
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from memory_at_rest import fail, start_host, start_x  # noqa: E402
import web_memory  # noqa: E402
from web_memory import Pages, counted_once_mb, descendants, once_text, pss_mb  # noqa: E402

COUNTS = (1, 5, 20)
CHROMIUM_FLAGS = ["--no-sandbox", "--no-first-run", "--no-default-browser-check", "--disable-sync",
                  "--disable-background-networking", "--disable-component-update",
                  "--disable-default-apps", "--disable-breakpad", "--metrics-recording-only",
                  "--password-store=basic", "--use-mock-keychain",
                  "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"]


class VersionPages(Pages):
    agents = set()

    def do_GET(self):
        agent = self.headers.get("User-Agent", "")
        chrome, qt = re.search(r"Chrome/(\S+)", agent), re.search(r"QtWebEngine/(\S+)", agent)
        if chrome:
            VersionPages.agents.add((f"vetra: QtWebEngine {qt.group(1)}" if qt else "chromium")
                                    + f" on Chromium {chrome.group(1)}")
        if self.path.strip("/").isdigit():
            super().do_GET()
        else:
            self.send_response(404)
            self.send_header("Content-Length", "0")
            self.end_headers()


def chromium_run(folder, display, port, count):
    os.makedirs(folder)
    os.chmod(folder, 0o700)
    env = dict(os.environ, DISPLAY=display, HOME=folder, XDG_RUNTIME_DIR=folder)
    Pages.served.clear()
    urls = [f"http://127.0.0.1:{port}/{i}" for i in range(count)]
    who = web_memory.as_user(folder)
    flags = [f for f in CHROMIUM_FLAGS if not (who and f == "--no-sandbox")]
    with open(os.path.join(folder, "log"), "wb") as log:
        browser = subprocess.Popen(["chromium", f"--user-data-dir={folder}/profile"] + flags + urls,
                                   env=env, stdout=log, stderr=log, **who)
        try:
            deadline = time.monotonic() + 90
            while len(Pages.served) < count and time.monotonic() < deadline:
                time.sleep(0.2)
            if len(Pages.served) < count:
                fail(f"chromium loaded only {len(Pages.served)} of {count} pages")
            # Each tab is shown once, as each of Vetra's comes to the front as it opens: Ctrl+Tab
            # through them all, back to the first.
            subprocess.run(["xdotool", "search", "--sync", "--class", "chromium", "windowfocus", "--sync", "%@"],
                           env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=20)
            for _ in range(count if count > 1 else 0):
                subprocess.run(["xdotool", "key", "ctrl+Tab"], env=env, check=True)
                time.sleep(web_memory.SHOWN_SECONDS)
            time.sleep(web_memory.SETTLE_SECONDS)
            tree = [browser.pid] + descendants(browser.pid)
            return sum(pss_mb(p) for p in tree), counted_once_mb(tree), len(tree) - 1
        finally:
            browser.terminate()
            try:
                browser.wait(30)
            except subprocess.TimeoutExpired:
                browser.kill()
                browser.wait()


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 1
    bin_dir = os.path.abspath(os.path.join(build, "bin"))
    for need in ("vetra", "libvetra_web_engine.so"):
        if not os.path.exists(os.path.join(bin_dir, need)):
            fail(f"no {need} in {bin_dir}")
    if not shutil.which("chromium"):
        fail("needs chromium (scripts/install-deps --bench)")
    work = tempfile.mkdtemp(prefix="vetra-web-vs-chromium-")
    x_server, display = start_x()
    bbs = start_host()
    pages = http.server.ThreadingHTTPServer(("127.0.0.1", 0), VersionPages)
    threading.Thread(target=pages.serve_forever, daemon=True).start()
    port = pages.server_address[1]
    try:
        print(f"{'tabs':>4} {'vetra Pss':>10} {'once':>8} {'processes':>9} {'chromium Pss':>13} {'once':>8}"
              f" {'processes':>9} {'ratio':>6} {'of':>5}   load   (MB, medians of {rounds})")
        judged = set()
        for count in COUNTS:
            ours, theirs = [], []
            for r in range(rounds * 2):
                # Alternate which side goes first.
                if (r % 2 == 0) == (r // 2 % 2 == 0):
                    main_mb, n, engine_mb, _, once, _ = web_memory.run(
                        bin_dir, os.path.join(work, f"v{count}-{r}"), display, port, bbs.getsockname()[1], count, 0)
                    ours.append((main_mb + engine_mb, once, n))
                else:
                    theirs.append(chromium_run(os.path.join(work, f"c{count}-{r}"), display, port, count))
            by_once = all(o[1] is not None for o in ours + theirs)
            judged.add("counted once" if by_once else "Pss")
            ratios = [(v[1] / c[1]) if by_once else (v[0] / c[0]) for v, c in zip(ours, theirs)]

            def med(rows, i):
                values = [row[i] for row in rows if row[i] is not None]
                return statistics.median(values) if values else None

            print(f"{count:4d} {med(ours, 0):8.1f}MB {once_text(med(ours, 1))} {ours[0][2]:9d}"
                  f" {med(theirs, 0):11.1f}MB {once_text(med(theirs, 1))} {theirs[0][2]:9d}"
                  f" {statistics.median(ratios):5.2f}x {'once' if by_once else 'Pss':>5}   {os.getloadavg()[0]:.1f}",
                  flush=True)
        print("ratio judged on: " + " and ".join(sorted(judged)) +
              " (counted once: each physical page of a side's process tree once, steady whatever else runs)")
        version = subprocess.run(["chromium", "--version"], capture_output=True, text=True).stdout.strip()
        print("engines (User-Agent): " + "; ".join(sorted(VersionPages.agents)) + f"; chromium --version: {version}")
    finally:
        pages.shutdown()
        bbs.close()
        x_server.terminate()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

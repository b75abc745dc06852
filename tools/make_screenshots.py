#!/usr/bin/env python3
"""Makes the README's pictures (docs/images/*.png) from the real program.

Starts an X server of its own (Xvfb, no window manager), a small telnet host on 127.0.0.1 that
sends a GBK colour banner and a menu, a web server (python3 -m http.server) on 127.0.0.1 for the
web tab, and BUILD/bin/vetra in a fresh portable program folder (the program, its modules and the
shipped data, as a first start sees them). Then drives the program with xdotool as a user would:

    site-list.png   the site list a first start opens
    bbs.png         a BBS tab on the local host, typed into the address bar
    editor.png      an ANSI picture opened in the ANSI editor from the address bar
    web.png         a web tab on the local web server, typed into the address bar

Each picture is cropped to its window. A part the program does not have yet (its marker colour
never shows, or the program ends) is left out and said; an old picture of it is kept, never
replaced by a made-up one.

    tools/make_screenshots.py [--build DIR] [--out DIR] [--display :N] [--keep] [--x11-gl]
      --build    the build folder (default build)
      --out      where the pictures go (default docs/images)
      --display  use this display number for the X server instead of a free one
      --keep     keep the work folder (program folder, its log) and say where
      --x11-gl   start the program with the X11 GL integration set in the environment
"""
import argparse
import os
import re
import shutil
import socket
import stat
import subprocess
import sys
import tempfile
import time

from program_desk import ROOT, program_folder, start_screen_host, start_xvfb

SCREEN = (1280, 800)
WINDOW = (900, 660)
TITLE = "Vetra 2004 Plexa"  # the main window's title, after " - " when a tab is shown

# Default palette colours (RGB) the checks look for.
BLUE_BG = (0, 0, 128)      # the banner's title bar on the BBS screen
CYAN_BG = (0, 128, 128)    # the sea of the ANSI picture
WEB_HEAD = (0x1D, 0x5C, 0x8F)  # the web page's heading band


def say(text):
    print("make_screenshots: " + text, flush=True)


def fail(text):
    say(text)
    sys.exit(1)


# ---------------------------------------------------------------- the local hosts

def cols(text):
    """Columns a text takes on the screen: a Chinese or symbol character takes two."""
    return sum(1 if ord(c) < 0x80 else 2 for c in text)


def pad(text, width):
    return text + " " * max(0, width - cols(text))


def bbs_screen():
    """The host's first screen: a coloured banner and a menu, GBK as Chinese boards send it."""
    e = "\x1b["
    inner = 30  # the box's inside, in double-column characters
    greeting = pad("  ★ 欢 迎 光 临  青 石 小 站    一个在本机运行的示范站", inner * 2)
    star, rest = greeting[:3], greeting[3:]
    title = pad(" 主选单", 32) + pad("青石小站", 40) + "[游客]"
    rows = [
        f"{e}2J{e}H",
        f"{e}1;37;44m{pad(title, 80)}{e}m\r\n",
        "\r\n",
        f"      {e}1;33m┌{'─' * inner}┐{e}m\r\n",
        f"      {e}1;33m│{e}m{e}1;35m{star}{e}1;36m{rest[:18]}{e}0;32m{rest[18:]}{e}1;33m│{e}m\r\n",
        f"      {e}1;33m└{'─' * inner}┘{e}m\r\n",
        "\r\n",
    ]
    menu = [
        ("E", "精华公布栏", "站务公告与精华文章"),
        ("B", "分类讨论区", "按类别浏览讨论区"),
        ("N", "阅读新文章", "只看未读过的文章"),
        ("M", "处理信笺区", "收信、寄信、整理信箱"),
        ("T", "聊天说话区", "和在线的站友聊天"),
        ("I", "个人工具箱", "设定个人资料与喜好"),
        ("G", "离开本站", "下次再见"),
    ]
    for i, (key, name, note) in enumerate(menu):
        mark = f"{e}1;31m●{e}m" if i == 1 else "  "
        rows.append(f"        {mark} {e}1;33m({key}){e}m {e}1;37m{pad(name, 10)}{e}m    {e}36m[{note}]{e}m\r\n")
    status = pad(" [功能键] ↑↓ 移动  → 进入  ← 离开", 58) + "[站台] 127.0.0.1"
    rows += [
        "\r\n",
        f"    {e}1;32m今日话题{e}m：{e}33m冬至吃饺子还是汤圆？{e}m  {e}1;34m◆{e}m  "
        f"{e}35m本站新开「终端机」讨论区{e}m\r\n",
        "\r\n",
        f"    {e}1;36m▁▂▃▄▅▆▇█{e}m {e}37m在线 {e}1;37m12{e}m{e}37m 人，今日来访 {e}1;37m345{e}m"
        f"{e}37m 人次{e}m {e}1;36m█▇▆▅▄▃▂▁{e}m\r\n",
        f"{e}24;1H{e}1;37;44m{pad(status, 80)}{e}m",
        f"{e}8;9H",
    ]
    return "".join(rows).encode("gbk")


WEB_PAGE = """<!DOCTYPE html>
<html lang="zh-CN"><head><meta charset="utf-8"><title>青石小站 - 网页版</title>
<style>
body {{ margin: 0; font-family: sans-serif; background: #f4f7fa; color: #222; }}
header {{ background: #1d5c8f; color: white; padding: 18px 28px; }}
header h1 {{ margin: 0; font-size: 26px; }}
header p {{ margin: 6px 0 0; opacity: .85; }}
main {{ padding: 10px 28px; }}
table {{ border-collapse: collapse; width: 100%; background: white; }}
th, td {{ text-align: left; padding: 8px 10px; border-bottom: 1px solid #dde5ec; }}
th {{ background: #e6eef5; }}
a {{ color: #1d5c8f; }}
</style></head>
<body>
<header><h1>青石小站</h1><p>在本机运行的示范站的网页版</p></header>
<main>
<h2>今日十大热门话题</h2>
<table>
<tr><th>讨论区</th><th>标题</th><th>作者</th><th>回复</th></tr>
<tr><td>生活</td><td><a href="#">冬至吃饺子还是汤圆？</a></td><td>小石头</td><td>128</td></tr>
<tr><td>终端机</td><td><a href="#">新开「终端机」讨论区，欢迎来坐坐</a></td><td>站长</td><td>64</td></tr>
<tr><td>电脑</td><td><a href="#">用 ANSI 编辑器画了一张年画</a></td><td>画画的人</td><td>42</td></tr>
<tr><td>读书</td><td><a href="#">今年读过最好的一本书</a></td><td>书虫</td><td>37</td></tr>
</table>
<p>用 telnet 连线：<a href="telnet://127.0.0.1:{port}">telnet://127.0.0.1:{port}</a></p>
</main></body></html>
"""


def start_web_host(folder, bbs_port):
    os.makedirs(folder)
    with open(os.path.join(folder, "index.html"), "w", encoding="utf-8") as f:
        f.write(WEB_PAGE.format(port=bbs_port))
    with socket.socket() as s:  # a free port for the server, which takes it a moment later
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    server = subprocess.Popen([sys.executable, "-m", "http.server", str(port), "--bind", "127.0.0.1"],
                              cwd=folder, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    for _ in range(100):
        try:
            socket.create_connection(("127.0.0.1", port), timeout=0.2).close()
            return server, port
        except OSError:
            time.sleep(0.05)
    server.kill()
    fail("the web server did not start")


def ansi_picture():
    """An ANSI picture for the editor: night sky, hills and sea, with a greeting."""
    e = "\x1b["
    sky = f"{e}0;44m"

    def sky_line(marks):
        """marks: (column, colour, character) on the night sky, 80 columns."""
        line, at = sky, 0
        for column, colour, char in marks:
            line += " " * (column - at) + f"{e}{colour};44m{char}{sky}"
            at = column + cols(char)
        return line + " " * (80 - at) + f"{e}m"

    lines = [
        sky_line([(6, "1;33", "★"), (30, "1;37", "☆"), (46, "1;33", "●"), (64, "1;37", "★")]),
        sky_line([(18, "1;37", "☆"), (44, "1;33", "★"), (72, "1;37", "☆")]),
        sky_line([(30, "1;33", "新 年 快 乐")]),
        sky_line([]),
    ]
    # Hills: a height per pair of columns, drawn with full blocks and slopes.
    heights = [0, 1, 2, 3, 3, 2, 1, 0, 0, 1, 2, 2, 3, 3, 3, 2, 1, 1, 0, 0,
               1, 1, 2, 1, 0, 1, 2, 3, 3, 3, 2, 2, 1, 0, 0, 1, 2, 1, 0, 0]
    for level in (3, 2, 1):
        row = ""
        for i, h in enumerate(heights):
            left = heights[i - 1] if i else 0
            right = heights[i + 1] if i + 1 < len(heights) else 0
            if h >= level:
                row += "█"
            elif right >= level:
                row += "◢"
            elif left >= level:
                row += "◣"
            else:
                row += "  "
        lines.append(f"{e}0;32;44m{row}{e}m")
    for i in range(4):
        wave = ("～  " * 20) if i % 2 == 0 else ("  ～" * 20)
        lines.append(f"{e}0;1;37;46m{wave}{e}m")
    lines.append(f"{e}0;1;33m    用 Vetra 的 ANSI 编辑器画的    {e}0;36m2026 冬至{e}m")
    return "\r\n".join(lines).encode("gbk")


# ---------------------------------------------------------------- the X server and the program

def start_x(display):
    try:
        return start_xvfb(SCREEN[0], SCREEN[1], display)
    except RuntimeError as e:
        fail(str(e))


class Desk:
    """The X server as the script sees it: windows, keys, pictures."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args, check=True):
        return subprocess.run(list(args), env=self.env, check=check, capture_output=True, text=True).stdout

    def windows(self):
        """Mapped top-level windows: {id: (title, x, y, w, h)}, the program's only."""
        out = self.run("xwininfo", "-root", "-children")
        found = {}
        for m in re.finditer(r'^\s+(0x[0-9a-f]+) "(.*)": \("vetra" "VetraC"\)\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)',
                             out, re.M):
            wid, title, w, h, x, y = m.groups()
            if int(w) > 50 and int(h) > 50 and self.viewable(wid):
                found[wid] = (title, int(x), int(y), int(w), int(h))
        return found

    def viewable(self, wid):
        return "IsViewable" in self.run("xwininfo", "-id", wid, check=False)

    def wait_window(self, title_test, seconds=15):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            for wid, info in self.windows().items():
                if title_test(info[0]):
                    return wid
            time.sleep(0.1)
        return None

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "60", *keys)
        time.sleep(0.3)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)
        time.sleep(0.2)

    def focus(self, wid):
        self.run("xdotool", "windowfocus", "--sync", wid, check=False)
        time.sleep(0.2)

    def count(self, wid, colour):
        """How many pixels of the window have exactly this colour."""
        raw = subprocess.run(["import", "-window", wid, "-depth", "8", "rgb:-"], env=self.env,
                             check=True, capture_output=True).stdout
        pattern = re.escape(bytes(colour))
        return sum(1 for m in re.finditer(pattern, raw) if m.start() % 3 == 0)

    def shoot(self, wid, path):
        tmp = path + ".tmp.png"
        subprocess.run(["import", "-window", wid, "-strip", "png:" + tmp], env=self.env, check=True)
        os.replace(tmp, path)
        say(f"{os.path.relpath(path, ROOT)}: {os.path.getsize(path) // 1024} KB")


def close_stray_windows(desk, main_id, log):
    """A message box the program opened (a part it lacks, a failed load) is noted and closed."""
    for wid, info in desk.windows().items():
        if wid != main_id:
            log.append(info[0])
            desk.focus(wid)
            desk.key("Escape")


class ProgramEnded(Exception):
    pass


def make_pictures(desk, vetra, out, bbs_port, web_port, art_path):
    made, missing, stray = [], [], []

    def alive():
        if vetra.poll() is not None:
            raise ProgramEnded(f"the program ended (exit status {vetra.returncode})")

    def frame():
        """The main window now: the program makes it again (a new X window) when a web tab first
        brings in OpenGL, so it is looked up by its title each time."""
        found = desk.wait_window(lambda t: t == TITLE or t.endswith(" - " + TITLE), 10)
        if not found:
            alive()
            fail("the main window went away")
        return found

    def shows(colour, least, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            alive()
            try:
                if desk.count(frame(), colour) >= least:
                    return True
            except subprocess.CalledProcessError:  # the window went
                alive()
                return False
            time.sleep(0.5)
        return False

    def open_address(text):
        close_stray_windows(desk, frame(), stray)
        desk.focus(frame())
        desk.key("alt+d", "ctrl+a")
        desk.type(text)
        desk.key("Return")

    main_id = desk.wait_window(lambda t: t == TITLE, 20)
    if not main_id:
        alive()
        fail("the main window never showed")
    desk.run("xdotool", "windowmove", main_id, "40", "40")
    desk.run("xdotool", "windowsize", main_id, str(WINDOW[0]), str(WINDOW[1]))

    # A first start without an address opens the site list.
    sites = desk.wait_window(lambda t: t == "站点列表", 10)
    if sites:
        desk.run("xdotool", "windowmove", sites, "120", "90")
        desk.focus(sites)
        # Look a board up by its address: the search opens the folders down to it.
        desk.type("fudan")
        desk.key("alt+f")
        time.sleep(0.5)
        desk.shoot(sites, os.path.join(out, "site-list.png"))
        made.append("site-list")
        desk.key("Escape")
        time.sleep(0.5)
    else:
        missing.append("site-list (no site list at the first start)")

    # A BBS tab: the address typed into the address bar.
    open_address(f"telnet://127.0.0.1:{bbs_port}")
    if not shows(BLUE_BG, 4000, 15):
        fail("the BBS banner never showed")
    time.sleep(1)
    desk.shoot(frame(), os.path.join(out, "bbs.png"))
    made.append("bbs")

    step = "editor"
    try:
        # The ANSI editor: an ".ans" file typed into the address bar opens in it.
        open_address(art_path)
        if shows(CYAN_BG, 8000, 10):
            time.sleep(1)
            desk.shoot(frame(), os.path.join(out, "editor.png"))
            made.append("editor")
            # The BBS tab again, the editor's tab beside it in the tab strip.
            desk.key("alt+1")
            if shows(BLUE_BG, 4000, 5):
                time.sleep(1)
                desk.shoot(frame(), os.path.join(out, "bbs.png"))
        else:
            missing.append("editor (the ANSI picture never showed in a tab)")

        # A web tab, last: the web engine is the largest part to load.
        step = "web"
        open_address(f"http://127.0.0.1:{web_port}/")
        if shows(WEB_HEAD, 8000, 25):
            time.sleep(1.5)
            desk.shoot(frame(), os.path.join(out, "web.png"))
            made.append("web")
        else:
            missing.append("web (the page never showed)")
        close_stray_windows(desk, frame(), stray)

        # With the editor and web tabs beside it, the BBS tab again: a fuller tab strip. A part
        # that did not show may have left a tab of something else, so then the first picture stays.
        if "web" in made and "editor" in made:
            step = "bbs (again)"
            desk.focus(frame())
            desk.key("alt+1")
            time.sleep(1)
            if shows(BLUE_BG, 4000, 5):
                desk.shoot(frame(), os.path.join(out, "bbs.png"))
    except ProgramEnded as e:
        missing.append(f"{step} and the pictures after it: {e} while it was opened")
    return made, missing, stray


def work_folder():
    """A fresh folder of a fixed name, so the paths the pictures show stay the same from run to run."""
    work = os.path.join(tempfile.gettempdir(), f"vetra-shots-{os.getuid()}")
    try:
        st = os.lstat(work)
    except FileNotFoundError:
        st = None
    if st:
        # Only ever a folder of ours from an earlier run; anything else there is left alone.
        if not stat.S_ISDIR(st.st_mode) or st.st_uid != os.getuid():
            fail(f"{work} is there and is not a folder of this user's; remove it first")
        shutil.rmtree(work)
    os.mkdir(work, 0o700)
    return work


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--out", default=os.path.join(ROOT, "docs", "images"))
    parser.add_argument("--display")
    parser.add_argument("--keep", action="store_true")
    parser.add_argument("--x11-gl", action="store_true",
                        help="start the program with the X11 GL integration (QT_XCB_GL_INTEGRATION=xcb_glx), "
                             "which it otherwise leaves unloaded")
    args = parser.parse_args()
    bin_dir = os.path.abspath(os.path.join(args.build, "bin"))
    if not os.path.exists(os.path.join(bin_dir, "vetra")):
        fail(f"no program at {bin_dir}/vetra (build first: make build)")
    for tool in ("Xvfb", "xdotool", "xwininfo", "xdpyinfo", "import"):
        if not shutil.which(tool):
            fail(f"needs {tool} (scripts/install-deps installs it)")
    out = os.path.abspath(args.out)
    os.makedirs(out, exist_ok=True)

    work = work_folder()
    folder = os.path.join(work, "Vetra")
    program_folder(bin_dir, folder)
    home = os.path.join(work, "home")
    run_dir = os.path.join(work, "run")
    os.makedirs(home)
    os.makedirs(run_dir, mode=0o700)
    art_path = os.path.join(work, "新年.ans")
    with open(art_path, "wb") as f:
        f.write(ansi_picture())

    x_server, display = start_x(args.display)
    bbs = start_screen_host(b"\xff\xfb\x01\xff\xfb\x03", 0.2, bbs_screen())  # WILL ECHO, WILL SUPPRESS-GO-AHEAD
    web, web_port = start_web_host(os.path.join(work, "www"), bbs.getsockname()[1])
    vetra = None
    try:
        desk = Desk(display)
        env = dict(desk.env, QT_QPA_PLATFORM="xcb", HOME=home, XDG_RUNTIME_DIR=run_dir,
                   XDG_CONFIG_HOME=os.path.join(home, ".config"), LANG="zh_CN.UTF-8")
        if args.x11_gl:
            env["QT_XCB_GL_INTEGRATION"] = "xcb_glx"
        with open(os.path.join(work, "vetra.log"), "wb") as log:
            vetra = subprocess.Popen([os.path.join(folder, "vetra")], cwd=folder, env=env,
                                     stdout=log, stderr=log)
        made, missing, stray = make_pictures(desk, vetra, out, bbs.getsockname()[1], web_port, art_path)
        say("made: " + (", ".join(made) or "nothing"))
        for m in missing:
            say("left out: " + m)
        for s in stray:
            say(f"closed a window the program opened: \"{s}\"")
    finally:
        if vetra:
            vetra.terminate()
            try:
                vetra.wait(20)
            except subprocess.TimeoutExpired:
                vetra.kill()
                vetra.wait()
        web.terminate()
        web.wait()
        bbs.close()
        x_server.terminate()
        x_server.wait()
        if args.keep:
            say("kept " + work)
        else:
            shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

"""What the scripts that run the real program share: an X server of their own, a fresh portable
program folder and a loopback host (tools/make_screenshots.py, bench/memory_at_rest.py,
bench/web_memory.py, bench/resize_vs_qterm.py)."""
import os
import shutil
import socket
import subprocess
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def start_xvfb(width, height, display=None):
    """Xvfb of width x height on `display`, or on a free display Xvfb picks; returns
    (server, ":N"). Raises RuntimeError when it does not come up."""
    args = ["Xvfb", "-screen", "0", f"{width}x{height}x24", "-nolisten", "tcp"]
    if display:
        server = subprocess.Popen(args[:1] + [display] + args[1:], stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=dict(os.environ, DISPLAY=display),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0:
                return server, display
            if server.poll() is not None:
                break
            time.sleep(0.05)
        server.kill()
        raise RuntimeError(f"Xvfb did not start on {display}")
    read_end, write_end = os.pipe()
    server = subprocess.Popen(args + ["-displayfd", str(write_end)], pass_fds=[write_end],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    number = b""
    with os.fdopen(read_end, "rb") as r:
        while not number.endswith(b"\n"):
            chunk = r.read(1)
            if not chunk:
                break
            number += chunk
    if not number.strip():
        server.kill()
        raise RuntimeError("Xvfb did not start")
    return server, ":" + number.decode().strip()


def program_folder(bin_dir, folder):
    """A portable program folder as a first start sees it: the program, its modules and the
    shipped data (the data files and folders beside it, the seeded site list from data/seed),
    without the files a run writes."""
    os.makedirs(folder)
    shutil.copy2(os.path.join(bin_dir, "vetra"), folder)
    for name in os.listdir(bin_dir):
        path = os.path.join(bin_dir, name)
        if os.path.isdir(path):
            shutil.copytree(path, os.path.join(folder, name))
        elif name.startswith("lib") and name.endswith(".so"):
            shutil.copy2(path, folder)
        elif not os.access(path, os.X_OK):
            shutil.copy2(path, folder)
    seed = os.path.join(ROOT, "data", "seed")
    if os.path.isdir(seed):  # the shipped versions, not the ones a `make run` may have edited
        for name in os.listdir(seed):
            if os.path.isfile(os.path.join(seed, name)):
                shutil.copy2(os.path.join(seed, name), folder)
    os.makedirs(os.path.join(folder, "Config"), exist_ok=True)
    for written in ("Config", "History", "ExitLog"):
        path = os.path.join(folder, "Config", written)
        if os.path.exists(path):
            os.remove(path)


class HostSocket(socket.socket):
    """The host's listening socket, counting the connections it took."""
    accepted = 0


def start_screen_host(*parts):
    """A host on 127.0.0.1 that sends each connection `parts` in turn (bytes, or a number: seconds
    to wait), then reads and lets go of what comes until the connection closes."""
    server = HostSocket()
    server.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    server.bind(("127.0.0.1", 0))
    server.listen(128)

    def serve(conn):
        try:
            for part in parts:
                if isinstance(part, (int, float)):
                    time.sleep(part)
                else:
                    conn.sendall(part)
            while conn.recv(4096):
                pass
        except OSError:
            pass
        finally:
            conn.close()

    def accept():
        while True:
            try:
                conn, _ = server.accept()
            except OSError:
                return
            server.accepted += 1
            threading.Thread(target=serve, args=(conn,), daemon=True).start()

    threading.Thread(target=accept, daemon=True).start()
    return server

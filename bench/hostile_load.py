#!/usr/bin/env python3
"""Twenty hostile tabs at once in the real window, for minutes.

Starts on 127.0.0.1: 16 hostile telnet hosts (floods of colour art and of random bytes, option
request loops, hosts that accept and reset or close at once, escape sequences that never end,
endless lines, bell storms, a host that never reads), an SSH host whose shell floods (the system's
sshd with a configuration of its own), a WebSocket gateway that floods frames, one that floods
pings and reads nothing, and a quiet test board that records when each byte arrives. Opens all of
them as tabs of BUILD/bin/vetra under an X server of its own (a second start hands its address to
the first), the board last so that it is the current tab, then for SECONDS: every 5 s reads the
program's resident memory, and presses a key in the window (xdotool) and times its arrival at the
board.

Prints the memory at the end of the first minute, the lowest and highest after it, the spread, and
the key delays (median, highest). Exits 1 when the spread passes 50 MB or a key takes over 200 ms.

    bench/hostile_load.py [BUILD_DIR] [SECONDS]     (defaults: build, 300)
"""
import asyncio
import base64
import hashlib
import multiprocessing
import os
import random
import shutil
import socket
import statistics
import struct
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tools"))
from program_desk import program_folder, start_xvfb  # noqa: E402

MEMORY_SPREAD_MB = 50
KEY_DELAY_MS = 200


def art_chunk(rng):
    out = bytearray()
    for _ in range(200):
        out += b"\x1b[%d;%dm" % (30 + rng.randrange(8), 40 + rng.randrange(8))
        out += bytes(rng.randrange(0xA1, 0xF7) for _ in range(2)) * rng.randrange(1, 6)
        if rng.random() < 0.05:
            out += b"\r\n"
    return bytes(out)


async def drained(writer):
    """Waits for the client like drain(), and always lets the other hosts run: drain() returns at
    once while the client keeps up, so one flood would hold the loop and starve all the others."""
    await writer.drain()
    await asyncio.sleep(0)


# Each host: what it does with one connection (reader, writer).
async def flood_art(reader, writer):
    rng = random.Random(1)
    while True:
        writer.write(art_chunk(rng))
        await drained(writer)


async def flood_random(reader, writer):
    rng = random.Random(2)
    while True:
        writer.write(bytes(rng.getrandbits(8) for _ in range(8192)))
        await drained(writer)


async def option_loop(reader, writer):
    requests = b"\xff\xfd\x18\xff\xfd\x1f\xff\xfb\x01\xff\xfb\x03\xff\xfb\x07" * 2000
    while True:
        writer.write(requests)
        await drained(writer)


async def reset_at_once(reader, writer):
    sock = writer.get_extra_info("socket")
    sock.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
    writer.close()


async def close_at_once(reader, writer):
    writer.close()


async def endless_escape(reader, writer):
    writer.write(b"\x1b[")
    while True:
        writer.write(b"1;" * 4096)
        writer.write(b"\x1b]0;" + b"x" * 8192)  # and a title that never ends
        await drained(writer)


async def endless_line(reader, writer):
    while True:
        writer.write(b"\xb0\xa1" * 8192)
        await drained(writer)


async def bell_storm(reader, writer):
    while True:
        writer.write(b"\x07" * 4096 + b"\x1b[2J\x1b[H")
        await drained(writer)


async def never_reads(reader, writer):
    # Asks the client for answers it never reads: the client's replies back up.
    while True:
        writer.write(b"\xff\xfd\x18" * 4096 + b"\x1b[6n" * 1024)
        await drained(writer)


async def scroll_regions(reader, writer):
    rng = random.Random(3)
    while True:
        writer.write(b"\x1b[%d;%dr" % (rng.randrange(1, 12), rng.randrange(12, 24)) +
                     b"\x1b[L\x1b[M\x1bM\x1bD" * 256 + art_chunk(rng))
        await drained(writer)


TELNET_HOSTS = [flood_art, flood_random, option_loop, reset_at_once, close_at_once, endless_escape,
                endless_line, bell_storm, never_reads, scroll_regions, flood_art, flood_random,
                option_loop, endless_escape, scroll_regions, bell_storm]


def ws_accept(request):
    key = b""
    for line in request.split(b"\r\n"):
        if line.lower().startswith(b"sec-websocket-key:"):
            key = line.split(b":", 1)[1].strip()
    accept = base64.b64encode(hashlib.sha1(key + b"258EAFA5-E914-47DA-95CA-C5AB0DC85B11").digest())
    return (b"HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
            b"Sec-WebSocket-Accept: " + accept + b"\r\n\r\n")


async def ws_handshake(reader, writer):
    request = await reader.readuntil(b"\r\n\r\n")
    writer.write(ws_accept(request))


async def ws_flood(reader, writer):
    await ws_handshake(reader, writer)
    rng = random.Random(4)

    async def drain_input():
        while await reader.read(65536):
            pass
    asyncio.ensure_future(drain_input())
    while True:
        payload = art_chunk(rng)
        writer.write(b"\x82\x7e" + struct.pack(">H", len(payload)) + payload if len(payload) < 65536 else b"")
        await drained(writer)


async def ws_ping_flood(reader, writer):
    await ws_handshake(reader, writer)
    ping = b"\x89\x7d" + b"p" * 125
    while True:  # the pongs are never read
        writer.write(ping * 512)
        await drained(writer)


class Board:
    """A quiet board in a process of its own: a welcome, then it notes when each byte comes.

    Not on the event loop of the floods: that loop is busy making their bytes, and a key the
    program sent in time would be read late and counted against it."""

    def __init__(self):
        self.arrivals = []  # (monotonic time, byte); the clock is the same in every process
        ours, theirs = multiprocessing.Pipe()
        self.process = multiprocessing.Process(target=Board.serve, args=(theirs,), daemon=True)
        self.process.start()
        self.port = ours.recv()
        threading.Thread(target=self.collect, args=(ours,), daemon=True).start()

    @staticmethod
    def serve(pipe):
        with socket.socket() as server:
            server.bind(("127.0.0.1", 0))
            server.listen(4)
            pipe.send(server.getsockname()[1])
            while True:
                conn, _ = server.accept()
                conn.sendall(b"\x1b[2J\x1b[1;33mtest board\x1b[0m\r\n")
                while True:
                    data = conn.recv(4096)
                    if not data:
                        break
                    pipe.send((time.monotonic(), data))
                conn.close()

    def collect(self, pipe):
        while True:
            now, data = pipe.recv()
            self.arrivals.extend((now, b) for b in data)


def resident_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass
    return 0.0


def bytes_read(pid):
    """What the program has read so far (all its threads, sockets included): shows that the
    hosts really flood, so a quiet run is not taken for a fast one."""
    try:
        with open(f"/proc/{pid}/io") as f:
            for line in f:
                if line.startswith("rchar:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return 0


def start_sshd(folder):
    sshd = "/usr/sbin/sshd"
    if not os.access(sshd, os.X_OK) or not shutil.which("ssh-keygen"):
        return None, None
    host_key = os.path.join(folder, "host_key")
    user_key = os.path.join(folder, "home", ".ssh", "id_ed25519")
    os.makedirs(os.path.dirname(user_key), mode=0o700)
    for key in (host_key, user_key):
        subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", key], check=True)
    shutil.copy(user_key + ".pub", os.path.join(folder, "authorized_keys"))
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        port = s.getsockname()[1]
    script = os.path.join(folder, "flood.sh")
    with open(script, "w") as f:
        f.write("#!/bin/sh\nexec cat /dev/urandom\n")
    os.chmod(script, 0o755)
    config = os.path.join(folder, "sshd_config")
    with open(config, "w") as f:
        f.write(f"Port {port}\nListenAddress 127.0.0.1\nHostKey {host_key}\nPidFile {folder}/sshd.pid\n"
                f"AuthorizedKeysFile {folder}/authorized_keys\nStrictModes no\nUsePAM no\n"
                "PasswordAuthentication no\nKbdInteractiveAuthentication no\nPermitRootLogin yes\n"
                f"LogLevel ERROR\nForceCommand {script}\n")
    if os.getuid() == 0:
        os.makedirs("/run/sshd", exist_ok=True)
    server = subprocess.Popen([sshd, "-D", "-e", "-f", config], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL)
    with open(host_key + ".pub") as f:
        kind, key = f.read().split()[:2]
    with open(os.path.join(folder, "home", ".ssh", "known_hosts"), "w") as f:
        f.write(f"[127.0.0.1]:{port} {kind} {key}\n")
    for _ in range(100):
        with socket.socket() as s:
            if s.connect_ex(("127.0.0.1", port)) == 0:
                return server, port
        time.sleep(0.05)
    server.kill()
    return None, None


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    seconds = int(sys.argv[2]) if len(sys.argv) > 2 else 300
    bin_dir = os.path.join(build, "bin")
    work = tempfile.mkdtemp(prefix="vetra-hostile-load-")
    loop = asyncio.new_event_loop()
    board = Board()
    board_port = board.port
    ports = []

    async def listen(handler):
        server = await asyncio.start_server(handler, "127.0.0.1", 0)
        return server.sockets[0].getsockname()[1]

    for host in TELNET_HOSTS:
        ports.append(("telnet", loop.run_until_complete(listen(host))))
    ws_port = loop.run_until_complete(listen(ws_flood))
    ping_port = loop.run_until_complete(listen(ws_ping_flood))
    threading.Thread(target=loop.run_forever, daemon=True).start()

    sshd, ssh_port = start_sshd(work)
    xvfb, display = start_xvfb(1280, 900)
    folder = os.path.join(work, "program")
    program_folder(bin_dir, folder)
    env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", HOME=os.path.join(work, "home"))
    env.pop("WAYLAND_DISPLAY", None)
    os.makedirs(env["HOME"], exist_ok=True)
    # A runtime folder of its own: the single-instance socket lives there, and another program
    # started meanwhile (a test's) must not hand its address to this one.
    env["XDG_RUNTIME_DIR"] = os.path.join(work, "run")
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700)
    addresses = [f"telnet://127.0.0.1:{p}" for _, p in ports]
    if ssh_port:
        addresses.append(f"ssh://{os.environ.get('USER', 'root')}@127.0.0.1:{ssh_port}")
    addresses += [f"ws://127.0.0.1:{ws_port}/#telnet=0", f"ws://127.0.0.1:{ping_port}/#telnet=0",
                  f"telnet://127.0.0.1:{board_port}"]
    program = os.path.join(folder, "vetra")
    vetra = subprocess.Popen([program, addresses[0]], env=env, stdout=subprocess.DEVNULL,
                             stderr=subprocess.DEVNULL)
    time.sleep(3)
    for a in addresses[1:]:
        subprocess.run([program, a], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=30)
        time.sleep(0.3)
    window = subprocess.run(["xdotool", "search", "--sync", "--class", "VetraC"], env=env,
                            capture_output=True, text=True, timeout=30).stdout.split()
    if window:
        subprocess.run(["xdotool", "windowactivate", "--sync", window[0]], env=env, timeout=30)
    start = time.monotonic()
    read_at_start = bytes_read(vetra.pid)
    memory, delays, lost, late = [], [], [], []
    key = 0
    while time.monotonic() - start < seconds and vetra.poll() is None:
        time.sleep(5)
        memory.append((time.monotonic() - start, resident_mb(vetra.pid)))
        letter = "abcdefghijklmnopqrstuvwxyz"[key % 26]
        key += 1
        before = len(board.arrivals)
        pressed = time.monotonic()
        subprocess.run(["xdotool", "key", letter], env=env, timeout=30)
        deadline = pressed + 2
        while time.monotonic() < deadline and not any(b == ord(letter) for _, b in board.arrivals[before:]):
            time.sleep(0.002)
        arrived = [t for t, b in board.arrivals[before:] if b == ord(letter)]
        if arrived:
            delays.append((arrived[0] - pressed) * 1000)
            if delays[-1] > KEY_DELAY_MS:
                late.append((round(pressed - start, 1), round(delays[-1])))
        else:
            lost.append(round(pressed - start))
    read_mb = (bytes_read(vetra.pid) - read_at_start) / 1e6
    took = time.monotonic() - start
    alive = vetra.poll() is None
    subprocess.run(["import", "-window", "root", os.path.join(work, "end.png")], env=env,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    vetra.terminate()
    try:
        vetra.wait(20)
    except subprocess.TimeoutExpired:
        vetra.kill()
    if sshd:
        sshd.terminate()
    xvfb.terminate()

    after = [mb for t, mb in memory if t >= 60]
    at_minute = after[0] if after else 0
    print(f"hostile_load: {len(addresses)} tabs, {seconds} s, program {'alive' if alive else 'GONE'} at the end")
    print(f"hostile_load: the program read {read_mb:.0f} MB from its hosts ({read_mb / took:.1f} MB/s)")
    print("hostile_load: memory MB every 5 s: " + " ".join(f"{mb:.0f}" for _, mb in memory))
    spread = (max(after) - min(after)) if after else 0
    if after:
        print(f"hostile_load: after the first minute: at 60 s {at_minute:.0f} MB, lowest {min(after):.0f}, "
              f"highest {max(after):.0f}, spread {spread:.0f} MB (bound {MEMORY_SPREAD_MB})")
    if delays:
        print(f"hostile_load: key to board: {len(delays)} keys, median {statistics.median(delays):.0f} ms, "
              f"highest {max(delays):.0f} ms (bound {KEY_DELAY_MS}), not there within 2 s: {len(lost)}"
              + (f" (pressed at {', '.join(str(t) for t in lost)} s)" if lost else ""))
    if late:
        # The start on the system's monotonic clock, to find the late keys in a trace (perf -k mono).
        print(f"hostile_load: late keys (pressed at s after {start:.3f}: ms): " + ", ".join(f"{t}: {ms}" for t, ms in late))
    print(f"hostile_load: last screen {os.path.join(work, 'end.png')}")
    ok = alive and after and spread <= MEMORY_SPREAD_MB and delays and max(delays) <= KEY_DELAY_MS and not lost
    sys.exit(0 if ok else 1)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""The reference corpus tests/ref/<case>/: record a case and write its expected screen.

  tools/ref_case.py update CASE...
      writes CASE/screen.json again from `vetra-cli replay --format json [args] CASE/input.bin`
      (when a case is meant to change; the test compares only the fields screen.json holds).
  tools/ref_case.py record-pty CASE [--size COLSxROWS] [--term T] [--key SECONDS TEXT]... -- COMMAND...
      runs COMMAND in a pseudo-terminal and keeps every byte it writes as CASE/input.bin.
  tools/ref_case.py record-telnetd CASE [--size COLSxROWS] [--term T] [--key SECONDS TEXT]... -- COMMAND...
      runs COMMAND behind the real inetutils telnetd on 127.0.0.1 and keeps every byte the
      daemon sends, its negotiation included, answering it the way Vetra does.

--key sends TEXT (Python escapes: '\\x1b', '\\r') SECONDS after the start; recording ends when
the program ends or 2 seconds after the last key. --args sets the case's args line; both record
commands then run update. Keep cases small (a few KB).
"""
import argparse
import fcntl
import os
import pty
import select
import shlex
import socket
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DEFAULT_CLI = os.path.join(ROOT, "build", "bin", "vetra-cli")


def update(case, cli):
    args_path = os.path.join(case, "args")
    args = open(args_path).read().split() if os.path.exists(args_path) else []
    out = subprocess.run([cli, "replay", "--format", "json", *args, os.path.join(case, "input.bin")],
                         check=True, stdout=subprocess.PIPE).stdout
    with open(os.path.join(case, "screen.json"), "wb") as f:
        f.write(out)
    print(f"{case}: screen.json written ({len(out)} bytes)")


def parse_keys(pairs):
    return sorted((float(s), t.encode("latin-1").decode("unicode_escape").encode("latin-1")) for s, t in pairs)


def record(read_fd, write, keys, proc, answer=None, timeout=20.0):
    """Every byte from read_fd until EOF, the process's end or 2 s after the last key."""
    start = time.monotonic()
    data = bytearray()
    pending = list(keys)
    quiet_after = (pending[-1][0] if pending else 0) + 2.0
    while time.monotonic() - start < timeout:
        now = time.monotonic() - start
        while pending and pending[0][0] <= now:
            write(pending.pop(0)[1])
        ready, _, _ = select.select([read_fd], [], [], 0.05)
        if ready:
            try:
                chunk = os.read(read_fd, 65536)
            except OSError:
                break
            if not chunk:
                break
            data += chunk
            if answer:
                answer(chunk)
        elif proc.poll() is not None and not pending:
            break
        elif not pending and now > quiet_after:
            break
    return bytes(data)


def record_pty(case, size, term, keys, command):
    cols, rows = size
    master, slave = pty.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
    env = dict(os.environ, TERM=term, COLUMNS=str(cols), LINES=str(rows), LANG="C", LC_ALL="C")
    proc = subprocess.Popen(command, stdin=slave, stdout=slave, stderr=slave, env=env, start_new_session=True,
                            close_fds=True)
    os.close(slave)
    data = record(master, lambda b: os.write(master, b), keys, proc)
    proc.kill()
    proc.wait()
    os.close(master)
    return data


class TelnetAnswers:
    """The client side of the negotiation, as Vetra answers it (BINARY, ECHO, SGA, TTYPE, NAWS)."""

    IAC, DONT, DO, WONT, WILL, SB, SE = 255, 254, 253, 252, 251, 250, 240

    def __init__(self, sock, term, size):
        self.sock, self.term, self.size = sock, term, size
        self.state, self.verb, self.sub = "data", 0, bytearray()
        self.agreed = set()
        self.out = bytearray()

    def send(self, b):
        self.out += bytes(b)

    def option(self, verb, opt):
        accepted = {(self.WILL, 0): self.DO, (self.DO, 0): self.WILL, (self.WILL, 1): self.DO,
                    (self.WILL, 3): self.DO, (self.DO, 24): self.WILL, (self.DO, 31): self.WILL}
        if verb not in (self.WILL, self.DO) or (verb, opt) in self.agreed:
            return
        self.agreed.add((verb, opt))
        reply = accepted.get((verb, opt), self.DONT if verb == self.WILL else self.WONT)
        self.send([self.IAC, reply, opt])
        if (verb, opt) == (self.DO, 31):
            c, r = self.size
            self.send([self.IAC, self.SB, 31, c >> 8, c & 255, r >> 8, r & 255, self.IAC, self.SE])

    def __call__(self, chunk):
        for b in chunk:
            if self.state == "data":
                if b == self.IAC:
                    self.state = "iac"
            elif self.state == "iac":
                if self.WILL <= b <= self.DONT:
                    self.verb, self.state = b, "option"
                elif b == self.SB:
                    self.sub, self.state = bytearray(), "sub"
                else:
                    self.state = "data"
            elif self.state == "option":
                self.option(self.verb, b)
                self.state = "data"
            elif self.state == "sub":
                if b == self.IAC:
                    self.state = "subiac"
                else:
                    self.sub.append(b)
            elif self.state == "subiac":
                if b == self.SE and self.sub[:2] == bytes([24, 1]):
                    self.send(bytes([self.IAC, self.SB, 24, 0]) + self.term.encode() + bytes([self.IAC, self.SE]))
                self.state = "data" if b == self.SE else "sub"
        if self.out:  # the answers to one receive in one write, as Vetra sends them
            self.sock.sendall(bytes(self.out))
            self.out.clear()


def record_telnetd(case, size, term, keys, command):
    with tempfile.TemporaryDirectory() as tmp:
        program = os.path.join(tmp, "program")
        with open(program, "w") as f:
            f.write("#!/bin/sh\nexport LANG=C LC_ALL=C\nexec " + " ".join(shlex.quote(c) for c in command) + "\n")
        os.chmod(program, 0o755)
        listener = socket.socket()
        listener.bind(("127.0.0.1", 0))
        listener.listen(1)
        client = socket.create_connection(listener.getsockname())
        server, _ = listener.accept()
        listener.close()
        proc = subprocess.Popen(["/usr/sbin/telnetd", "-h", "-E", program], stdin=server, stdout=server,
                                stderr=server, close_fds=True)
        server.close()
        data = record(client.fileno(), client.sendall, keys, proc, TelnetAnswers(client, term, size))
        client.close()
        proc.terminate()
        proc.wait()
        return data


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--cli", default=DEFAULT_CLI)
    sub = p.add_subparsers(dest="what", required=True)
    up = sub.add_parser("update")
    up.add_argument("cases", nargs="+")
    for name in ("record-pty", "record-telnetd"):
        r = sub.add_parser(name)
        r.add_argument("case")
        r.add_argument("--size", default="80x24")
        r.add_argument("--term", default="vt100")
        r.add_argument("--key", nargs=2, action="append", default=[], metavar=("SECONDS", "TEXT"))
        r.add_argument("--args", default=None, help="the case's args line")
    argv = sys.argv[1:]
    command = argv[argv.index("--") + 1:] if "--" in argv else []
    a = p.parse_args(argv[:argv.index("--")] if "--" in argv else argv)
    if a.what == "update":
        for case in a.cases:
            update(case, a.cli)
        return
    if not command:
        sys.exit("no COMMAND")
    size = tuple(int(n) for n in a.size.split("x"))
    os.makedirs(a.case, exist_ok=True)
    recorder = record_pty if a.what == "record-pty" else record_telnetd
    data = recorder(a.case, size, a.term, parse_keys(a.key), command)
    with open(os.path.join(a.case, "input.bin"), "wb") as f:
        f.write(data)
    if a.args is not None:
        with open(os.path.join(a.case, "args"), "w") as f:
            f.write(a.args + "\n")
    print(f"{a.case}: input.bin recorded ({len(data)} bytes)")
    update(a.case, a.cli)


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""ZMODEM download speed and the client's memory, against lrzsz joined to itself.

Three figures for the same file, each timed from sz's start to its end on the host's side (the
session script writes the times), so no client's start or connect is counted:

- socat EXEC:'sz FILE' EXEC:rz: the two programs with nothing between them;
- the telnetd path: a real sz behind the real telnetd of inetutils on 127.0.0.1, received by
  telnet_pipe (bench/telnet_pipe.c: the leanest telnet client, joined to rz). telnetd and its pty
  carry every byte in small pieces and hold the speed far below socat's whatever the client does,
  so the 80% target is against this figure;
- vetra-cli connect --download-dir over the same telnetd.

Both hosts put a pty between sz and the connection, and its ceiling is theirs, not the client's.
A board that sends files itself writes to its socket: telnet_pipe -l is such a host (telnet
with BINARY, sz on pipes, no pty), and vetra-cli and telnet_pipe are timed over it against socat.

Where sshd is installed the same again over SSH (sshd gives the session a pty, as telnetd
does): OpenSSH's own ssh (`ssh -tt`, joined to rz by socat) over a real sshd on 127.0.0.1, and
vetra-cli over it; the 80% there is against OpenSSH's client.

The client's peak resident memory (ru_maxrss) is taken for a small and a large file: flat in the
file's size means the two are close. The runs of the three alternate, so a busy machine slows all
of them alike.

    bench/zmodem_speed.py [BUILD_DIR] [MEGABYTES] [RUNS]     (defaults: build, 50, 3)
"""
import os
import pwd
import resource
import shutil
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time

TELNETD = "/usr/sbin/telnetd"
SSHD = "/usr/sbin/sshd"


def fail(message):
    print("zmodem_speed: " + message, file=sys.stderr)
    sys.exit(1)


def payload(path, megabytes):
    with open(path, "wb") as f:
        f.write(bytes(range(256)))
        f.write(os.urandom((megabytes << 20) - 256))


class Telnetd:
    """One telnetd per accepted connection, running `program` in place of login."""

    def __init__(self, program):
        self.program = program
        self.sock = socket.socket()
        self.sock.bind(("127.0.0.1", 0))
        self.sock.listen(4)
        self.port = self.sock.getsockname()[1]
        self.children = []
        self.stop = False
        threading.Thread(target=self.serve, daemon=True).start()

    def serve(self):
        self.sock.settimeout(0.2)
        while not self.stop:
            try:
                conn, _ = self.sock.accept()
            except socket.timeout:
                continue
            fd = conn.fileno()
            self.children.append(subprocess.Popen([TELNETD, "-h", "-E", self.program],
                                                  stdin=fd, stdout=fd, stderr=fd, close_fds=True))
            conn.close()

    def close(self):
        self.stop = True
        for c in self.children:
            if c.poll() is None:
                c.terminate()
            c.wait()


class Sshd:
    """A real sshd on 127.0.0.1 whose every session runs `program`; a key pair for the client."""

    def __init__(self, work, program):
        self.dir = os.path.join(work, "sshd")
        self.home = os.path.join(self.dir, "home")
        os.makedirs(os.path.join(self.home, ".ssh"), mode=0o700)
        host_key = os.path.join(self.dir, "host_key")
        self.key = os.path.join(self.home, ".ssh", "id_ed25519")
        for k in (host_key, self.key):
            subprocess.run(["ssh-keygen", "-q", "-t", "ed25519", "-N", "", "-f", k], check=True)
        shutil.copy(self.key + ".pub", os.path.join(self.dir, "authorized_keys"))
        listing = subprocess.run(["ssh-keygen", "-l", "-E", "sha256", "-f", host_key + ".pub"], check=True,
                                 capture_output=True, text=True).stdout
        self.fingerprint = listing.split()[1]
        with socket.socket() as s:
            s.bind(("127.0.0.1", 0))
            self.port = s.getsockname()[1]
        if os.getuid() == 0:
            os.makedirs("/run/sshd", exist_ok=True)
        config = os.path.join(self.dir, "sshd_config")
        with open(config, "w") as f:
            f.write("Port %d\nListenAddress 127.0.0.1\nHostKey %s\nPidFile %s/sshd.pid\nAuthorizedKeysFile %s/authorized_keys\n"
                    "StrictModes no\nUsePAM no\nPubkeyAuthentication yes\nPasswordAuthentication no\n"
                    "KbdInteractiveAuthentication no\nPermitRootLogin yes\nPermitTTY yes\nLogLevel ERROR\n"
                    "ForceCommand %s\n" % (self.port, host_key, self.dir, self.dir, program))
        self.proc = subprocess.Popen([SSHD, "-D", "-e", "-f", config], stderr=subprocess.DEVNULL)
        for _ in range(200):
            try:
                socket.create_connection(("127.0.0.1", self.port)).close()
                break
            except OSError:
                time.sleep(0.05)
        self.user = pwd.getpwuid(os.getuid()).pw_name

    def ssh_command(self):
        return ("ssh -tt -e none -i %s -p %d -o StrictHostKeyChecking=no -o UserKnownHostsFile=/dev/null "
                "-o LogLevel=ERROR %s@127.0.0.1" % (self.key, self.port, self.user))

    def close(self):
        self.proc.terminate()
        self.proc.wait()


def timed(start_file, end_file):
    with open(start_file) as a, open(end_file) as b:
        return float(b.read()) - float(a.read())


def socat_seconds(work, name):
    down = os.path.join(work, "socat-down")
    shutil.rmtree(down, ignore_errors=True)
    os.makedirs(down)
    t0, t1 = os.path.join(work, "s0"), os.path.join(work, "s1")
    sender = "date +%%s.%%N > %s; sz -q %s; date +%%s.%%N > %s" % (t0, os.path.join(work, name), t1)
    subprocess.run(["socat", "SYSTEM:" + sender.replace(":", "\\:"), "SYSTEM:cd %s && rz -q -y" % down],
                   check=True, stderr=subprocess.DEVNULL)
    return timed(t0, t1)


def fresh_run(work, folder, name):
    """An empty download folder, the host's command to send `name`, no times of an earlier run."""
    down = os.path.join(work, folder)
    shutil.rmtree(down, ignore_errors=True)
    os.makedirs(down)
    with open(os.path.join(work, "command"), "w") as f:
        f.write("sz -q " + name + "\n")
    for t in ("t0", "t1"):
        if os.path.exists(os.path.join(work, t)):
            os.remove(os.path.join(work, t))
    return down


def received_whole(work, name, down, who):
    if subprocess.run(["cmp", "-s", os.path.join(work, name), os.path.join(down, name)]).returncode != 0:
        fail(who + " did not receive the file whole")


def client_seconds(work, name, down, who, client, others=()):
    """Waits for the host's end time (or the client's end), then stops the client and `others`."""
    end = os.path.join(work, "t1")
    deadline = time.time() + 120
    while time.time() < deadline and client.poll() is None:
        if os.path.exists(end) and os.path.getsize(end) > 0:
            break
        time.sleep(0.01)
    time.sleep(0.1)  # rz closes the file once sz has heard its last answer
    for p in (client,) + tuple(others):
        if p.poll() is None:
            p.terminate()
        p.wait()
    received_whole(work, name, down, who)
    return timed(os.path.join(work, "t0"), end)


def telnet_pipe_seconds(relay, work, port, name):
    down = fresh_run(work, "pipe-down", name)
    client = subprocess.Popen([relay, str(port), "rz", "-q", "-y"], cwd=down, stderr=subprocess.DEVNULL)
    return client_seconds(work, name, down, "telnet_pipe", client)


def no_pty_seconds(relay, cli, work, name):
    """sz behind telnet_pipe -l (no telnetd, no pty), received by vetra-cli or, without cli, by
    telnet_pipe joined to rz. Seconds sz ran."""
    down = fresh_run(work, "nopty-down", name)
    host = subprocess.Popen([relay, "-l", os.path.join(work, "session.sh")], stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    port = host.stdout.readline().decode().strip()
    if cli:
        client = subprocess.Popen([cli, "connect", "127.0.0.1", port, "--download-dir", down, "--seconds", "1",
                                   "--format", "text"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    else:
        client = subprocess.Popen([relay, port, "rz", "-q", "-y"], cwd=down, stderr=subprocess.DEVNULL)
    return client_seconds(work, name, down, "the client of the host without a pty", client, (host,))


def openssh_seconds(sshd, work, name):
    down = fresh_run(work, "openssh-down", name)
    client = subprocess.Popen(["socat", "EXEC:" + sshd.ssh_command().replace(":", "\\:"),
                               "SYSTEM:cd %s && rz -q -y" % down], stderr=subprocess.DEVNULL)
    return client_seconds(work, name, down, "ssh", client)


def vetra_run(cli, work, port, name, address=None, home=None):
    """Seconds sz ran on the host, and the client's peak memory in KB."""
    down = fresh_run(work, "vetra-down", name)
    env = dict(os.environ, HOME=home) if home else None
    proc = subprocess.Popen([cli, "connect"] + (address or ["127.0.0.1", str(port)]) +
                            ["--download-dir", down, "--seconds", "1", "--format", "text"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    err = proc.stderr.read().decode(errors="replace")
    if status != 0 or not os.path.exists(os.path.join(down, name)):
        fail("vetra-cli did not receive the file: " + err)
    received_whole(work, name, down, "vetra-cli")
    if os.environ.get("DETAIL"):
        print("  client and its rz: cpu %.2f s user, %.2f s system" % (usage.ru_utime, usage.ru_stime))
    return timed(os.path.join(work, "t0"), os.path.join(work, "t1")), usage.ru_maxrss


def main():
    build = sys.argv[1] if len(sys.argv) > 1 else "build"
    megabytes = int(sys.argv[2]) if len(sys.argv) > 2 else 50
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 3
    cli = os.path.join(build, "bin", "vetra-cli")
    relay = os.path.abspath(os.path.join(build, "bin", "telnet_pipe"))
    for need in (cli, relay, TELNETD, shutil.which("sz"), shutil.which("rz"), shutil.which("socat")):
        if not need or not os.path.exists(need):
            fail("needs " + str(need) + " (build vetra-cli; lrzsz, socat and inetutils-telnetd installed)")
    work = tempfile.mkdtemp(prefix="vetra-zmodem-bench-")
    try:
        small, large = "small.bin", "large.bin"
        payload(os.path.join(work, small), 1)
        payload(os.path.join(work, large), megabytes)
        program = os.path.join(work, "session.sh")
        with open(program, "w") as f:
            f.write("#!/bin/sh\ncd %s\ndate +%%s.%%N > t0\n. ./command\ndate +%%s.%%N > t1\necho DONE\n" % work)
        os.chmod(program, 0o755)
        host = Telnetd(program)
        try:
            socat, path, vetra, peaks = [], [], [], []
            for _ in range(runs):
                socat.append(socat_seconds(work, large))
                path.append(telnet_pipe_seconds(relay, work, host.port, large))
                seconds, peak = vetra_run(cli, work, host.port, large)
                vetra.append(seconds)
                peaks.append(peak)
            _, small_peak = vetra_run(cli, work, host.port, small)
        finally:
            host.close()
        s, p, v = statistics.median(socat), statistics.median(path), statistics.median(vetra)
        mb = float(megabytes)
        print("file: %d MB of random bytes, median of %d runs" % (megabytes, runs))
        print("socat EXEC:'sz FILE' EXEC:rz          : %.2f s  (%.1f MB/s)" % (s, mb / s))
        print("telnet_pipe over telnetd (the path)   : %.2f s  (%.1f MB/s)" % (p, mb / p))
        print("vetra-cli over telnetd                : %.2f s  (%.1f MB/s)" % (v, mb / v))
        print("ratio vetra / telnetd path            : %.0f%%  (target at least 80%%)" % (100.0 * p / v))
        print("ratio vetra / socat (no telnetd)      : %.0f%%  (telnetd path alone: %.0f%%)" % (100.0 * s / v, 100.0 * s / p))
        print("client peak memory                    : %d KB for 1 MB, %d KB for %d MB" % (small_peak, max(peaks), megabytes))
        lean, bare = [], []
        for _ in range(runs):
            s_again = socat_seconds(work, large)
            socat.append(s_again)
            lean.append(no_pty_seconds(relay, None, work, large))
            bare.append(no_pty_seconds(relay, cli, work, large))
        s2, l, b = statistics.median(socat), statistics.median(lean), statistics.median(bare)
        print("telnet_pipe over a host without pty   : %.2f s  (%.1f MB/s)" % (l, mb / l))
        print("vetra-cli over a host without pty     : %.2f s  (%.1f MB/s)" % (b, mb / b))
        print("ratio vetra / socat, no pty           : %.0f%%  (socat now %.2f s; target at least 80%%)" % (100.0 * s2 / b, s2))
        if not (os.path.exists(SSHD) and shutil.which("ssh") and shutil.which("ssh-keygen")):
            print("ssh: skipped (needs openssh-server and openssh-client)")
            return
        sshd = Sshd(work, program)
        try:
            address = ["ssh://%s@127.0.0.1:%d" % (sshd.user, sshd.port), "--accept-host-key", sshd.fingerprint]
            openssh, over_ssh = [], []
            for _ in range(runs):
                openssh.append(openssh_seconds(sshd, work, large))
                over_ssh.append(vetra_run(cli, work, 0, large, address, sshd.home)[0])
        finally:
            sshd.close()
        o, w = statistics.median(openssh), statistics.median(over_ssh)
        print("ssh -tt over sshd, into rz (the path) : %.2f s  (%.1f MB/s)" % (o, mb / o))
        print("vetra-cli over sshd                   : %.2f s  (%.1f MB/s)" % (w, mb / w))
        print("ratio vetra / ssh path                : %.0f%%  (target at least 80%%)" % (100.0 * o / w))
        print("ratio vetra / socat over ssh          : %.0f%%  (ssh path alone: %.0f%%)" % (100.0 * s / w, 100.0 * s / o))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()

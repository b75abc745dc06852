#!/usr/bin/env python3
"""Cut one board screen out of a live session's log (session.py writes DIR/log.bin) into a
reference case: record_board_screen.py LOG CASE_DIR [--from OFFSET]

The case's input.bin holds the bytes from the last full clear (ESC [H ESC [J or ESC [2J) before
the log's end, so it draws the whole screen on its own; telnet commands are dropped (they are
negotiation, not screen). Give --from to start at a later clear instead."""
import os
import re
import sys


def strip_telnet(data):
    out = bytearray()
    i = 0
    while i < len(data):
        b = data[i]
        if b != 0xFF:
            out.append(b)
            i += 1
            continue
        if i + 1 >= len(data):
            break
        c = data[i + 1]
        if c == 0xFF:
            i += 2
        elif c in (0xFB, 0xFC, 0xFD, 0xFE):
            i += 3
        elif c == 0xFA:
            end = data.find(b"\xff\xf0", i + 2)
            i = len(data) if end < 0 else end + 2
        else:
            i += 2
    return bytes(out)


def main():
    log, case = sys.argv[1], sys.argv[2]
    start = int(sys.argv[4]) if len(sys.argv) > 4 and sys.argv[3] == "--from" else 0
    data = strip_telnet(open(log, "rb").read())
    clears = [m.start() for m in re.finditer(rb"\x1b\[H\x1b\[J|\x1b\[2J", data) if m.start() >= start]
    if not clears:
        sys.exit("no full clear in the log")
    os.makedirs(case, exist_ok=True)
    with open(os.path.join(case, "input.bin"), "wb") as f:
        f.write(data[clears[-1]:])
    print(case, len(data) - clears[-1], "bytes")


if __name__ == "__main__":
    main()

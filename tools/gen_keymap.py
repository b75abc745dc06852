#!/usr/bin/env python3
"""Builds a key map file from its readable source.

    python3 tools/gen_keymap.py                       # data/keymaps/Default.txt -> data/dist/keyboard/Default
    python3 tools/gen_keymap.py SOURCE.txt OUTFILE    # any other map

The file: a little-endian u16 entry count, then 16 bytes per entry: u16 virtual-key code, u8
modifier flags (0x04 Shift, 0x08 Ctrl, 0x10 Alt, 0x40 keypad navigation key), 13 bytes of
zero-terminated text (at most 12 bytes, unused bytes 0). Source lines are
"KEY [+Shift] [+Ctrl] [+Alt] [+Keypad] VALUE", VALUE in control-string form.
"""
import os
import struct
import sys

KEYS = {
    "Backspace": 8, "Tab": 9, "Clear": 12, "Enter": 13, "Pause": 19, "Esc": 27, "Space": 32,
    "PageUp": 33, "PageDown": 34, "End": 35, "Home": 36, "Left": 37, "Up": 38, "Right": 39,
    "Down": 40, "Insert": 45, "Delete": 46,
    **{f"F{n}": 111 + n for n in range(1, 13)},
    **{chr(c): c for c in range(ord("0"), ord("9") + 1)},
    **{chr(c): c for c in range(ord("A"), ord("Z") + 1)},
}
FLAGS = {"+Shift": 0x04, "+Ctrl": 0x08, "+Alt": 0x10, "+Keypad": 0x40}
NAVIGATION = {33, 34, 35, 36, 37, 38, 39, 40, 45, 46}
TEXT_MAX = 12


def hex_value(c):
    # The program's decoder takes anything that is not a digit as a letter; a source file should
    # not rely on that, so only real hex digits are accepted here.
    if c not in "0123456789abcdefABCDEF":
        raise ValueError(f"bad hex digit {c!r}")
    return int(c, 16)


def decode_control_string(text):
    data = text.encode("gbk")
    out = bytearray()
    i = 0
    while i < len(data):
        c = data[i]
        if c == ord("^") and i + 1 < len(data):
            n = data[i + 1]
            out.append(n - 0x40 if 0x40 <= n <= 0x5F and n != ord("^") else ord("^"))
            i += 2
        elif c == ord("\\") and i + 3 < len(data) and data[i + 1] in b"xX":
            out.append(hex_value(chr(data[i + 2])) * 16 + hex_value(chr(data[i + 3])))
            i += 4
        elif c == 0x7F or c >= 0x80:
            out += data[i:i + 2]
            i += 2
        else:
            out.append(c)
            i += 1
    return bytes(out)


def parse(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            try:
                key, *mods, value = words
                vk = KEYS[key]
                flags = 0
                for m in mods:
                    flags |= FLAGS[m]
                if flags & 0x40 and vk not in NAVIGATION:
                    raise ValueError(f"{key} has no keypad twin")
                text = decode_control_string(value)
                if not text or len(text) > TEXT_MAX or 0 in text:
                    raise ValueError(f"value must be 1-{TEXT_MAX} bytes without a zero byte")
            except (KeyError, ValueError) as e:
                sys.exit(f"{path}:{number}: {e}")
            entries.append((vk, flags, text))
    return entries


def serialize(entries):
    out = struct.pack("<H", len(entries))
    for vk, flags, text in entries:
        out += struct.pack("<HB", vk, flags) + text.ljust(TEXT_MAX + 1, b"\0")
    return out


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    source = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "data", "keymaps", "Default.txt")
    target = sys.argv[2] if len(sys.argv) > 2 else os.path.join(root, "data", "dist", "keyboard", "Default")
    entries = parse(source)
    os.makedirs(os.path.dirname(target), exist_ok=True)
    with open(target, "wb") as f:
        f.write(serialize(entries))
    print(f"{target}: {len(entries)} entries")


if __name__ == "__main__":
    main()

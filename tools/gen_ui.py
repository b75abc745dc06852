#!/usr/bin/env python3
"""Builds the menu file "UI" from its readable source.

    python3 tools/gen_ui.py                      # data/ui/menu.txt -> data/dist/Config/UI and the rest
    python3 tools/gen_ui.py SOURCE.txt OUTFILE [TEXTS.tsv]

Without arguments it also writes UI.zh_TW and UI.en, the same menus with the texts of
data/ui/menu.zh_TW.tsv and data/ui/menu.en.tsv (simplified text<TAB>translation; a text missing there
stays simplified and is named on stderr), and UI.zh_CN, a copy of UI: the program compares a user's
"UI" with it to tell an edited menu file (kept in every language) from the shipped one.

The file (little-endian): u16 accelerator count; 6 bytes per accelerator (modifier byte with 0x01
virtual key and 0x02 no highlight always set, 0x04 Shift, 0x08 Ctrl, 0x10 Alt; a zero byte; u16
virtual-key code; u16 command); then the menu tree depth first from the root. A node is one flag
byte (0 = separator, nothing follows; 0x01 shown, 0x02 sub-menu; 0x04 alone marks an item that
is never shown), u16 command or child count, u16
style, u16 text length counting its zero, the text in GBK with its zero.

Accelerators are written in the order the hot-key dialog writes them (tree order of the commands,
each command's keys in order), so saving that dialog without changes gives this file back.
"""
import os
import struct
import sys

KEYS = {
    "Backspace": 8, "Tab": 9, "Enter": 13, "Esc": 27, "Space": 32,
    "PageUp": 33, "PageDown": 34, "End": 35, "Home": 36, "Left": 37, "Up": 38, "Right": 39,
    "Down": 40, "Insert": 45, "Del": 46, "`": 192,
    **{f"F{n}": 111 + n for n in range(1, 13)},
    **{chr(c): c for c in range(ord("0"), ord("9") + 1)},
    **{chr(c): c for c in range(ord("A"), ord("Z") + 1)},
}
# In the order the program names them, so the text after the tab matches its own key names.
MODIFIERS = [("Ctrl+", 0x08), ("Alt+", 0x10), ("Shift+", 0x04)]
SHOWN, SUBMENU = 0x01, 0x02
# A flag byte of 0 is a separator, so an item that is never shown needs another bit: only bits 0 and
# 1 have a meaning to the reader, any other non-zero byte is a hidden item.
HIDDEN_ITEM = 0x04


class Node:
    def __init__(self, flags, command=0, text=""):
        self.flags, self.command, self.text, self.children = flags, command, text, []


def parse_key(text, where):
    mods, rest = 0, text
    for name, bit in MODIFIERS:
        if rest.startswith(name):
            mods |= bit
            rest = rest[len(name):]
    if rest not in KEYS:
        raise SystemExit(f"{where}: unknown key {text!r}")
    canonical = "".join(n for n, b in MODIFIERS if mods & b) + rest
    if canonical != text:
        raise SystemExit(f"{where}: write {text!r} as {canonical!r}")
    return mods, KEYS[rest], text


def read_texts(path):
    texts = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            source, tab, shown = line.partition("\t")
            if not tab:
                raise SystemExit(f"{path}:{number}: no tab")
            texts[source] = shown
    return texts


def translate(node, texts, missing):
    if node.text:
        if node.text in texts:
            node.text = texts[node.text]
        else:
            missing.add(node.text)
    for child in node.children:
        translate(child, texts, missing)


def parse(path):
    root = Node(SHOWN | SUBMENU)
    stack = [(-1, root)]
    keys = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            where = f"{path}:{number}"
            line = raw.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            indent = len(line) - len(line.lstrip(" "))
            if indent % 2:
                raise SystemExit(f"{where}: odd indentation")
            word, _, rest = line.strip().partition(" ")
            if word == "keys":
                command, _, names = rest.partition(" ")
                keys.setdefault(int(command), []).extend(
                    parse_key(k.strip(), where) for k in names.split(","))
                continue
            level = indent // 2
            while stack[-1][0] >= level:
                stack.pop()
            parent = stack[-1][1]
            if not parent.flags & SUBMENU or stack[-1][0] != level - 1:
                raise SystemExit(f"{where}: not inside a sub-menu")
            if word == "---":
                node = Node(0)
            elif word in ("menu", "hidden-menu"):
                node = Node(SUBMENU | (SHOWN if word == "menu" else 0), 0, rest)
                stack.append((level, node))
            elif word in ("item", "hidden"):
                command, _, text = rest.partition(" ")
                node = Node(SHOWN if word == "item" else HIDDEN_ITEM, int(command), text)
            else:
                raise SystemExit(f"{where}: unknown entry {word!r}")
            parent.children.append(node)
    return root, keys


def walk(node):
    yield node
    for child in node.children:
        yield from walk(child)


def accelerators(root, keys):
    out, seen, placed = [], set(), set()
    for node in walk(root):
        if node.flags & SUBMENU or node.flags == 0 or node.command in placed:
            continue
        placed.add(node.command)
        for mods, vk, _ in keys.get(node.command, []):
            if (mods, vk) in seen:
                raise SystemExit(f"key given twice: {mods:#x} {vk}")
            seen.add((mods, vk))
            out.append((mods | 0x03, vk, node.command))
    missing = set(keys) - placed
    if missing:
        raise SystemExit(f"hot keys for commands not in the menu tree: {sorted(missing)}")
    return out


def node_bytes(node, keys):
    if node.flags == 0:
        return b"\0"
    text = node.text
    if not node.flags & SUBMENU and keys.get(node.command):
        text += "\t" + keys[node.command][0][2]
    data = text.encode("gbk") + b"\0"
    count = len(node.children) if node.flags & SUBMENU else node.command
    out = struct.pack("<BHHH", node.flags, count, 0, len(data)) + data
    for child in node.children:
        out += node_bytes(child, keys)
    return out


def build(source, texts=None):
    root, keys = parse(source)
    if texts is not None:
        missing = set()
        translate(root, texts, missing)
        for text in sorted(missing):
            print(f"gen_ui: no translation of {text!r}", file=sys.stderr)
    accels = accelerators(root, keys)
    out = struct.pack("<H", len(accels))
    for mods, vk, command in accels:
        out += struct.pack("<BBHH", mods, 0, vk, command)
    return out + node_bytes(root, keys)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    top = os.path.dirname(here)
    if len(sys.argv) > 2:
        jobs = [(sys.argv[2], read_texts(sys.argv[3]) if len(sys.argv) > 3 else None)]
        source = sys.argv[1]
    else:
        source = os.path.join(top, "data/ui/menu.txt")
        dist = os.path.join(top, "data/dist/Config/")
        jobs = [(dist + "UI", None), (dist + "UI.zh_CN", None)]
        for language in ("zh_TW", "en"):
            jobs.append((dist + "UI." + language, read_texts(os.path.join(top, f"data/ui/menu.{language}.tsv"))))
    for target, texts in jobs:
        data = build(source, texts)
        with open(target, "wb") as f:
            f.write(data)
        print(f"{target}: {len(data)} bytes")


if __name__ == "__main__":
    main()

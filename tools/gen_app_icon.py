#!/usr/bin/env python3
"""Writes the program's icon: a terminal window with coloured lines of text and a block caret.

The picture is described once, as shapes on a 256-unit square; the same shapes give the scalable
SVG and, drawn with 4x4 supersampling, the PNGs of the hicolor sizes.

    tools/gen_app_icon.py OUTPUT_FOLDER     writes OUTPUT_FOLDER/hicolor/<N>x<N>/apps/vetra.png
                                            and OUTPUT_FOLDER/hicolor/scalable/apps/vetra.svg
"""
import os
import struct
import sys
import zlib

SIZES = (16, 24, 32, 48, 64, 128, 256)

# (x, y, width, height, corner radius, RGB) in units of a 256 square, drawn in order.
SHAPES = [
    (8, 8, 240, 240, 44, (0x2b, 0x33, 0x45)),      # frame
    (20, 44, 216, 190, 26, (0x0c, 0x10, 0x18)),    # screen
    (30, 20, 18, 16, 8, (0xe0, 0x4b, 0x3c)),       # title-bar dots
    (56, 20, 18, 16, 8, (0xf0, 0xc0, 0x40)),
    (82, 20, 18, 16, 8, (0x5c, 0xc0, 0x5c)),
    (40, 68, 120, 22, 6, (0x4c, 0xd9, 0x6a)),      # lines of text in ANSI colours
    (40, 104, 168, 22, 6, (0x55, 0xc8, 0xe8)),
    (40, 140, 88, 22, 6, (0xf2, 0xd3, 0x4f)),
    (140, 140, 52, 22, 6, (0xe8, 0x5a, 0xd0)),
    (40, 176, 60, 40, 4, (0xe6, 0xe6, 0xe6)),      # block caret
]


def inside(px, py, shape):
    x, y, w, h, r, _ = shape
    if px < x or py < y or px >= x + w or py >= y + h:
        return False
    cx = min(max(px, x + r), x + w - r)
    cy = min(max(py, y + r), y + h - r)
    return (px - cx) ** 2 + (py - cy) ** 2 <= r * r


def render(size):
    """RGBA rows of the icon at size x size pixels."""
    sub = 4 if size <= 64 else 2
    scale = 256.0 / (size * sub)
    rows = []
    for j in range(size):
        row = bytearray()
        for i in range(size):
            acc = [0, 0, 0, 0]
            for sj in range(sub):
                for si in range(sub):
                    px = (i * sub + si + 0.5) * scale
                    py = (j * sub + sj + 0.5) * scale
                    colour = None
                    for shape in SHAPES:
                        if inside(px, py, shape):
                            colour = shape[5]
                    if colour:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            n = acc[3]
            if n:
                row += bytes((acc[0] // n, acc[1] // n, acc[2] // n, 255 * n // (sub * sub)))
            else:
                row += b"\0\0\0\0"
        rows.append(bytes(row))
    return rows


def png(rows, size):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))
    raw = b"".join(b"\0" + r for r in rows)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for x, y, w, h, r, (cr, cg, cb) in SHAPES:
        out.append(f'  <rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{r}" fill="#{cr:02x}{cg:02x}{cb:02x}"/>')
    out.append("</svg>")
    return "\n".join(out) + "\n"


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_app_icon.py OUTPUT_FOLDER")
    out = os.path.join(sys.argv[1], "hicolor")
    for size in SIZES:
        write(os.path.join(out, f"{size}x{size}", "apps", "vetra.png"), png(render(size), size))
    write(os.path.join(out, "scalable", "apps", "vetra.svg"), svg().encode())


if __name__ == "__main__":
    main()

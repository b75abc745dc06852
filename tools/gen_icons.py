#!/usr/bin/env python3
"""Writes the bar pictures Icons.bmp, Toolbar.bmp and webbar.bmp from data/icons/icons.txt.

Every image is a 16x16 icon of data/icons/adwaita/, tinted when the list gives a colour, laid side
by side in list order. Pixels less than a quarter covered become magenta (0xFF00FF), the transparent
colour of the pictures. Output: 24-bit bottom-up BMP files in the given folder.

    tools/gen_icons.py [OUTPUT_FOLDER]   (default data/dist/Config)
"""
import os
import struct
import sys
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "data", "icons")
TILE = 16
MAGENTA = (255, 0, 255)


def read_png(path):
    """RGBA rows of an 8-bit PNG (grey, grey+alpha, RGB, RGBA, palette)."""
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, palette, trns = 8, b"", None, None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif kind == b"PLTE":
            palette = [tuple(body[i:i + 3]) for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    if depth != 8 or interlace:
        raise ValueError(path + ": only 8-bit non-interlaced PNGs")
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[ctype]
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, at = [], bytearray(stride), 0
    for _ in range(height):
        filt, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        at += 1 + stride
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([pixel(line[x * channels:(x + 1) * channels], ctype, palette, trns) for x in range(width)])
        prev = line
    return rows


def pixel(p, ctype, palette, trns):
    if ctype == 0:
        return (p[0], p[0], p[0], 255)
    if ctype == 4:
        return (p[0], p[0], p[0], p[1])
    if ctype == 2:
        return (p[0], p[1], p[2], 255)
    if ctype == 3:
        r, g, b = palette[p[0]]
        return (r, g, b, trns[p[0]] if trns and p[0] < len(trns) else 255)
    return tuple(p)


def tile(path, colour):
    rows = read_png(path)
    out = []
    for y in range(TILE):
        line = []
        for x in range(TILE):
            r, g, b, a = rows[y][x] if y < len(rows) and x < len(rows[y]) else (0, 0, 0, 0)
            if a < 64:
                line.append(MAGENTA)
            elif colour:
                line.append(colour)
            else:
                # A coloured icon must never produce the transparent colour by chance.
                line.append((r, g, b) if (r, g, b) != MAGENTA else (254, 0, 254))
        out.append(line)
    return out


def write_bmp(path, rows):
    height, width = len(rows), len(rows[0])
    pad = (4 - width * 3 % 4) % 4
    pixels = b"".join(bytes(c for r, g, b in row for c in (b, g, r)) + b"\0" * pad for row in reversed(rows))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + pixels)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "data", "dist", "Config")
    pictures = {}
    for number, line in enumerate(open(os.path.join(SOURCE, "icons.txt"), encoding="utf-8"), 1):
        fields = line.split()
        if not fields or fields[0].startswith("#"):
            continue
        picture, index, icon, colour = fields[0], int(fields[1]), fields[2], fields[3]
        tint = None if colour == "-" else tuple(int(colour[i:i + 2], 16) for i in (1, 3, 5))
        images = pictures.setdefault(picture, {})
        if index in images:
            sys.exit("icons.txt:%d: image %d of %s given twice" % (number, index, picture))
        images[index] = tile(os.path.join(SOURCE, "adwaita", icon), tint)
    for picture, images in pictures.items():
        if sorted(images) != list(range(len(images))):
            sys.exit("%s: images must be numbered 0..%d" % (picture, len(images) - 1))
        strip = [sum((images[i][y] for i in range(len(images))), []) for y in range(TILE)]
        write_bmp(os.path.join(out_dir, picture), strip)
        print("%s: %d images" % (picture, len(images)))


if __name__ == "__main__":
    main()

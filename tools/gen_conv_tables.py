#!/usr/bin/env python3
"""Generates the GB <-> Big5 conversion tables "Big52GB" and "GB2Big5" shipped in data/dist/Conv/.

Rerun after changing this script (needs Debian's opencc and libopencc-data, and glibc's iconv):

    python3 tools/gen_conv_tables.py            # writes data/dist/Conv/Big52GB and GB2Big5
    python3 tools/gen_conv_tables.py OUT_DIR    # or somewhere else

Each table is rows of lead bytes by columns of trail bytes, 4 bytes per cell, no header:
  Big52GB  lead 0xA1-0xF9 (89 rows), trail 0x40-0xFF (192 columns)  -> 68,352 bytes
  GB2Big5  lead 0xA1-0xF0 (80 rows), trail 0xA0-0xFF (96 columns)   -> 30,720 bytes
Bytes 0-1 of a cell hold the source code, bytes 2-3 the converted character. A character is
decoded with iconv, mapped through opencc's traditional/simplified character tables, and encoded
in the other code page; when the mapped character does not exist there, the other candidates of
opencc and then the character itself are tried, and when none fits the cell keeps its own code.
Towards Big5 each candidate is tried first in its Taiwan form (opencc's TWVariants), the form
Big5 holds (爲 -> 為, 衆 -> 眾, 着 -> 著).
"""
import ctypes
import ctypes.util
import os
import subprocess
import sys
import tempfile

OPENCC_DIR = "/usr/share/opencc"
GB_CODEPAGE = "CP936"    # the program's code page: GBK as Windows has it
BIG5_CODEPAGES = ("CP950", "BIG5")

_libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
_libc.iconv_open.restype = ctypes.c_void_p
_libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
_libc.iconv.restype = ctypes.c_size_t
_libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                        ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
_libc.iconv_close.argtypes = [ctypes.c_void_p]


class Iconv:
    """One glibc iconv conversion; convert() gives None unless the whole input converts."""

    def __init__(self, to_code, from_code):
        self.cd = _libc.iconv_open(to_code.encode(), from_code.encode())
        if self.cd in (None, ctypes.c_void_p(-1).value):
            sys.exit(f"iconv cannot convert {from_code} to {to_code}")

    def convert(self, data):
        src = ctypes.create_string_buffer(data, len(data))
        out = ctypes.create_string_buffer(64)
        src_p = ctypes.c_char_p(ctypes.addressof(src))
        out_p = ctypes.c_char_p(ctypes.addressof(out))
        src_left = ctypes.c_size_t(len(data))
        out_left = ctypes.c_size_t(64)
        _libc.iconv(self.cd, None, None, None, None)
        if _libc.iconv(self.cd, ctypes.byref(src_p), ctypes.byref(src_left),
                       ctypes.byref(out_p), ctypes.byref(out_left)) == ctypes.c_size_t(-1).value:
            return None
        if src_left.value:
            return None
        # Flush any shift state; stateless code pages write nothing here.
        _libc.iconv(self.cd, None, None, ctypes.byref(out_p), ctypes.byref(out_left))
        return out.raw[:64 - out_left.value]


def read_opencc(name):
    """Character -> candidates from one of opencc's binary character dictionaries."""
    with tempfile.TemporaryDirectory() as tmp:
        text = os.path.join(tmp, name + ".txt")
        subprocess.run(["opencc_dict", "-i", os.path.join(OPENCC_DIR, name + ".ocd2"), "-o", text,
                        "-f", "ocd2", "-t", "text"], check=True)
        table = {}
        with open(text, encoding="utf-8") as f:
            for line in f:
                key, _, values = line.rstrip("\n").partition("\t")
                if len(key) == 1 and values:
                    table[key] = [v for v in values.split(" ") if len(v) == 1]
        return table


class CodePage:
    def __init__(self, names):
        self.decoders = [Iconv("UTF-8", n) for n in names]
        self.encoders = [Iconv(n, "UTF-8") for n in names]

    def decode(self, code):
        for d in self.decoders:
            out = d.convert(code)
            if out is not None:
                text = out.decode("utf-8")
                if len(text) == 1:
                    return text
        return None

    def encode(self, char):
        """The double-byte code of one character, or None."""
        for e in self.encoders:
            out = e.convert(char.encode("utf-8"))
            if out is not None and len(out) == 2 and out[0] >= 0x80:
                return out
        return None


def candidates(char, mapping, variants):
    out = []
    for c in mapping.get(char, []) + [char]:
        out += variants.get(c, []) + [c]
    return out


def build(first_lead, last_lead, first_trail, source, target, mapping, variants):
    cells = bytearray()
    converted = 0
    for lead in range(first_lead, last_lead + 1):
        for trail in range(first_trail, 0x100):
            code = bytes([lead, trail])
            out = code
            char = source.decode(code)
            if char is not None:
                for candidate in candidates(char, mapping, variants):
                    encoded = target.encode(candidate)
                    if encoded is not None:
                        out = encoded
                        converted += 1
                        break
            cells += code + out
    return bytes(cells), converted


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "data", "dist", "Conv")
    os.makedirs(out_dir, exist_ok=True)
    gb = CodePage([GB_CODEPAGE])
    big5 = CodePage(BIG5_CODEPAGES)
    big5_to_gb, n1 = build(0xA1, 0xF9, 0x40, big5, gb, read_opencc("TSCharacters"), {})
    gb_to_big5, n2 = build(0xA1, 0xF0, 0xA0, gb, big5, read_opencc("STCharacters"),
                           read_opencc("TWVariants"))
    assert len(big5_to_gb) == 68352 and len(gb_to_big5) == 30720
    for name, data in (("Big52GB", big5_to_gb), ("GB2Big5", gb_to_big5)):
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(data)
    print(f"Big52GB: {n1} characters converted; GB2Big5: {n2} characters converted")


if __name__ == "__main__":
    main()

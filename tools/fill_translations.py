#!/usr/bin/env python3
"""Fills the interface translations (translations/*.ts, Qt Linguist files) and checks them.

    python3 tools/fill_translations.py traditional translations/vetra_zh_TW.ts
        every unfinished entry: the source through OpenCC's s2twp (Debian's opencc), then the
        reviewed terms of tools/zh_tw_terms.txt; the entries stay marked unfinished until read
        through (finished entries are never touched, so a run after a change of terms redoes only
        what nobody has read yet)
    python3 tools/fill_translations.py table FILE.ts TABLE [--done]
        entries from TABLE, one a line: source<TAB>translation, or context<TAB>source<TAB>translation
        (\\n and \\t in either stand for a line break and a tab); --done marks them finished
    python3 tools/fill_translations.py finish FILE.ts
        marks every filled entry finished (after reading them through)
    python3 tools/fill_translations.py check FILE.ts...
        lists what is missing or suspect: untranslated entries, Chinese left in English, a changed
        access letter (&F), a changed count of %1-style arguments; exits 1 when anything is listed

Edits the files in place and leaves lupdate's layout as it is, so `update_translations` (lupdate)
and this tool take turns on the same files. Also converts the menu sources:

    python3 tools/fill_translations.py traditional-text data/ui/menu.txt data/ui/menu.zh_TW.txt
"""
import html
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
TERMS = os.path.join(HERE, "zh_tw_terms.txt")

MESSAGE = re.compile(
    r"(<message[^>]*>\s*(?:<location[^>]*/>\s*)*<source>(?P<src>.*?)</source>\s*"
    r"(?:<oldsource>.*?</oldsource>\s*)?(?:<comment>.*?</comment>\s*)?(?:<extracomment>.*?</extracomment>\s*)?)"
    r"<translation(?P<attr>[^>]*)>(?P<tr>.*?)</translation>", re.S)
CONTEXT = re.compile(r"<context>\s*<name>(.*?)</name>(.*?)</context>", re.S)


def unescape(s):
    return html.unescape(s)


def escape(s):
    return s.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace("'", "&apos;").replace('"', "&quot;")


def load_terms():
    """Reviewed replacements applied after s2twp: wrong<TAB>right, longest first."""
    terms = []
    with open(TERMS, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            wrong, right = line.split("\t")[:2]
            terms.append((wrong, right))
    terms.sort(key=lambda t: -len(t[0]))
    return terms


def s2twp(texts):
    """Converts many texts in one opencc run; one text a line (line breaks inside kept as \\n)."""
    if not texts:
        return []
    data = "\n".join(t.replace("\n", "\\n") for t in texts) + "\n"
    out = subprocess.run(["opencc", "-c", "s2twp.json"], input=data, capture_output=True, text=True, check=True).stdout
    lines = out.split("\n")[: len(texts)]
    return [l.replace("\\n", "\n") for l in lines]


def apply_terms(text, terms):
    for wrong, right in terms:
        text = text.replace(wrong, right)
    return text


def walk(ts_text, fn):
    """Calls fn(context, source, translation, unfinished) for each message; a returned
    (translation, unfinished) replaces the entry."""
    def per_context(cm):
        ctx = unescape(cm.group(1))

        def per_message(mm):
            src = unescape(mm.group("src"))
            attr = mm.group("attr")
            if 'type="vanished"' in attr or 'type="obsolete"' in attr:
                return mm.group(0)
            tr = unescape(mm.group("tr"))
            res = fn(ctx, src, tr, 'type="unfinished"' in attr)
            if res is None:
                return mm.group(0)
            new_tr, unfinished = res
            new_attr = ' type="unfinished"' if unfinished else ""
            return mm.group(1) + "<translation%s>%s</translation>" % (new_attr, escape(new_tr))

        return cm.group(0)[: cm.start(2) - cm.start(0)] + MESSAGE.sub(per_message, cm.group(2)) + "</context>"

    return CONTEXT.sub(per_context, ts_text)


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


def write(path, text):
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def cmd_traditional(path):
    text = read(path)
    pending = []
    walk(text, lambda c, s, t, u: pending.append(s) if u else None)
    converted = dict(zip(pending, s2twp(pending)))
    terms = load_terms()
    text = walk(text, lambda c, s, t, u: (apply_terms(converted[s], terms), True) if u and s in converted else None)
    write(path, text)
    print("%s: %d entries converted" % (path, len(pending)))


def cmd_table(path, table, done):
    by_ctx, by_src = {}, {}
    with open(table, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            parts = [p.replace("\\n", "\n").replace("\\t", "\t") for p in line.split("\t")]
            if len(parts) == 3:
                by_ctx[(parts[0], parts[1])] = parts[2]
            elif len(parts) == 2:
                by_src[parts[0]] = parts[1]
            else:
                sys.exit("%s: bad line: %r" % (table, line))
    used = 0

    def fill(c, s, t, u):
        nonlocal used
        new = by_ctx.get((c, s), by_src.get(s))
        if new is None:
            return None
        used += 1
        return new, (u and not done)

    write(path, walk(read(path), fill))
    print("%s: %d entries filled" % (path, used))


def cmd_finish(path):
    write(path, walk(read(path), lambda c, s, t, u: (t, False) if t else None))


HAN = re.compile(r"[\u3400-\u9fff]")
ACCESS = re.compile(r"&([A-Za-z0-9])")
ARGS = re.compile(r"%\d")


def cmd_check(paths):
    bad = 0
    for path in paths:
        english = path.endswith("_en.ts")

        def check(c, s, t, u):
            nonlocal bad
            problems = []
            if not t or u:
                problems.append("untranslated" if not t else "unfinished")
            if t and english and HAN.search(t):
                problems.append("Chinese in English")
            if t and ACCESS.findall(s) and [a.upper() for a in ACCESS.findall(s)] != [a.upper() for a in ACCESS.findall(t)]:
                problems.append("access letter")
            if t and sorted(ARGS.findall(s)) != sorted(ARGS.findall(t)):
                problems.append("arguments")
            if problems:
                bad += 1
                print("%s: [%s] %r -> %r: %s" % (os.path.basename(path), c, s, t, ", ".join(problems)))

        walk(read(path), check)
    return 1 if bad else 0


def cmd_traditional_text(src, dst):
    with open(src, encoding="utf-8") as f:
        lines = f.read().split("\n")
    terms = load_terms()
    out = [apply_terms(l, terms) for l in s2twp(lines)]
    with open(dst, "w", encoding="utf-8") as f:
        f.write("\n".join(out))


def main(argv):
    if len(argv) >= 3 and argv[1] == "traditional":
        cmd_traditional(argv[2])
    elif len(argv) >= 4 and argv[1] == "table":
        cmd_table(argv[2], argv[3], "--done" in argv[4:])
    elif len(argv) == 3 and argv[1] == "finish":
        cmd_finish(argv[2])
    elif len(argv) >= 3 and argv[1] == "check":
        return cmd_check(argv[2:])
    elif len(argv) == 4 and argv[1] == "traditional-text":
        cmd_traditional_text(argv[2], argv[3])
    else:
        sys.exit(__doc__)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

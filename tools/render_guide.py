#!/usr/bin/env python3
"""Renders the user guide (data/guide/guide.md) into the help page the program opens.

The source keeps to a small part of Markdown, so no library is needed: "# " the title, "## text
{#id}" a section with its id, "- " list items, paragraphs of consecutive lines, `code`. Anything
else is a paragraph as written. Usage: render_guide.py SOURCE OUTPUT [LANG]
(LANG the page's html lang, zh-CN unless given: zh-TW for guide.zh_TW.md, en for guide.en.md).
"""
import html
import re
import sys


def inline(text):
    parts = re.split(r"(`[^`]*`)", text)
    out = []
    for p in parts:
        if len(p) >= 2 and p.startswith("`") and p.endswith("`"):
            out.append("<code>" + html.escape(p[1:-1]) + "</code>")
        else:
            out.append(html.escape(p))
    return "".join(out)


def wide(ch):
    """A CJK character or full-width punctuation: Chinese lines join without a space."""
    return ord(ch) >= 0x2E80


def join(text, more):
    """A paragraph's next source line: after a space, unless Chinese meets at the join."""
    if not text or not more or wide(text[-1]) or wide(more[0]):
        return text + more
    return text + " " + more


def render(lines, lang="zh-CN"):
    title = "Vetra"
    body = []
    para = []
    items = []

    def flush():
        if para:
            text = ""
            for line in para:
                text = join(text, line)
            body.append("<p>" + inline(text) + "</p>")
            para.clear()
        if items:
            body.append("<ul>\n" + "\n".join("<li>" + inline(i) + "</li>" for i in items) + "\n</ul>")
            items.clear()

    for raw in lines:
        line = raw.rstrip("\n")
        if not line.strip():
            flush()
            continue
        if line.startswith("# "):
            flush()
            title = line[2:].strip()
            body.append("<h1>" + inline(title) + "</h1>")
        elif line.startswith("## "):
            flush()
            m = re.match(r"## (.*?)\s*\{#([a-z0-9-]+)\}\s*$", line)
            if not m:
                sys.exit("render_guide: a section needs its id: " + line)
            body.append('<h2 id="%s">%s</h2>' % (m.group(2), inline(m.group(1))))
        elif line.startswith("- "):
            if para:
                flush()
            items.append(line[2:].strip())
        elif items and line.startswith("  "):
            items[-1] = join(items[-1], line.strip())
        else:
            if items:
                flush()
            para.append(line.strip())
    flush()
    style = ("body{font-family:sans-serif;max-width:48em;margin:1em auto;padding:0 1em;line-height:1.6}"
             "code{background:#eee;padding:0 .2em}h2{border-bottom:1px solid #ccc}")
    return ('<!DOCTYPE html>\n<html lang="%s"><head><meta charset="utf-8"><title>%s</title>'
            "<style>%s</style></head>\n<body>\n%s\n</body></html>\n" % (lang, html.escape(title), style, "\n".join(body)))


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: render_guide.py SOURCE OUTPUT [LANG]")
    with open(sys.argv[1], encoding="utf-8") as f:
        page = render(f.readlines(), *sys.argv[3:])
    tmp = sys.argv[2] + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(page)
    import os
    os.replace(tmp, sys.argv[2])


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Builds the shipped site list in the other interface languages from the simplified one.

    python3 tools/gen_site_lists.py     # data/seed/BBSList -> data/seed/BBSList.zh_TW, BBSList.en

The same entries, folders and addresses in the same order; only the names change, from the tables
below (a name missing there is kept and named on stderr). A first start seeds the list of its
language as "BBSList"; a user's list is never rewritten.
"""
import os
import sys

NAMES = {
    "zh_TW": {
        "示例站点（改成你常去的BBS）": "範例站台（改成你常去的BBS）",
        "中国大陆（地址未经确认）": "中國大陸（位址未經確認）",
        "台湾": "台灣",
        "水木社区": "水木社區",
        "复旦大学 日月光华": "復旦大學 日月光華",
        "北邮人论坛": "北郵人論壇",
        "紫丁香社区": "紫丁香社區",
        "大话西游 紫霞BBS": "大話西遊 紫霞BBS",
        "清华大学 听涛站": "清華大學 聽濤站",
        "批踢踢实业坊（地址未经确认）": "批踢踢實業坊（位址未經確認）",
        "批踢踢 SSH（地址未经确认）": "批踢踢 SSH（位址未經確認）",
        "批踢踢 SSH UTF-8（地址未经确认）": "批踢踢 SSH UTF-8（位址未經確認）",
        "批踢踢 WebSocket（地址未经确认）": "批踢踢 WebSocket（位址未經確認）",
    },
    # The boards keep their own Chinese names; what the program wrote is in English.
    "en": {
        "示例站点（改成你常去的BBS）": "Example site (change it to your own board)",
        "中国大陆（地址未经确认）": "Mainland China (addresses unconfirmed)",
        "台湾": "Taiwan",
        "批踢踢实业坊（地址未经确认）": "PTT 批踢踢實業坊 (address unconfirmed)",
        "批踢踢 SSH（地址未经确认）": "PTT by SSH (address unconfirmed)",
        "批踢踢 SSH UTF-8（地址未经确认）": "PTT by SSH, UTF-8 (address unconfirmed)",
        "批踢踢 WebSocket（地址未经确认）": "PTT by WebSocket (address unconfirmed)",
    },
}


def main():
    top = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    seed = os.path.join(top, "data/seed/")
    with open(seed + "BBSList", "rb") as f:
        lines = f.read().decode("gbk").split("\r\n")
    for language, names in NAMES.items():
        out = []
        for line in lines:
            if line[:1] in ("s", "d"):
                name, tab, rest = line[1:].partition("\t")
                if name in names:
                    name = names[name]
                elif language != "en":
                    print(f"gen_site_lists: {language}: no name for {name!r}", file=sys.stderr)
                line = line[0] + name + tab + rest
            out.append(line)
        target = seed + "BBSList." + language
        with open(target, "wb") as f:
            f.write("\r\n".join(out).encode("gbk"))
        print(target)


if __name__ == "__main__":
    main()

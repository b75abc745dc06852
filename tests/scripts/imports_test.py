#!/usr/bin/env python3
"""Every bench and tool script imports cleanly: their shared helpers moved between files before,
and a bench that dies on its first import is only found when someone runs it."""
import os
import runpy
import sys
import traceback

root = sys.argv[1]
failed = []
for folder in ("bench", "tools"):
    directory = os.path.join(root, folder)
    sys.path[:0] = [os.path.join(root, "tools"), directory]
    for name in sorted(os.listdir(directory)):
        if not name.endswith(".py"):
            continue
        try:
            runpy.run_path(os.path.join(directory, name), run_name=name[:-3])
        except BaseException:  # a SystemExit at import counts too
            failed.append(f"{folder}/{name}:\n{traceback.format_exc()}")
for failure in failed:
    print(failure)
sys.exit(1 if failed else 0)

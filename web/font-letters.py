#!/usr/bin/env python3
"""Prints every letter the game can write: printable ASCII, the usual typographic marks,
and each other character found in the layouts' texts and the game's source."""
import json
import pathlib
import sys

tree = pathlib.Path(sys.argv[1])
letters = {chr(c) for c in range(0x20, 0x7F)}
letters |= set("\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u00a0\u00b7\u2022\u00d7\u00a9")


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


for layout in sorted((tree / "assets" / "layouts").rglob("*.json")):
    for text in strings(json.loads(layout.read_text(encoding="utf-8"))):
        letters |= set(text)
for source in sorted((tree / "src").rglob("*.[ch]*")):
    letters |= {c for c in source.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
letters -= {"\n", "\r", "\t"}
sys.stdout.write("".join(sorted(letters)))

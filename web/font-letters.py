#!/usr/bin/env python3
"""Prints every letter the game can write in one face: printable ASCII, the usual
typographic marks, and each other character found in the layouts' texts, the game's source
and the tables of strings of the languages set in that face.

    font-letters.py SOURCE-TREE dejavu|ja|ko

DejaVu Sans sets every language but Japanese and Korean, and Arabic in its joined forms
(the game joins the letters itself), so it keeps the whole block of those forms."""
import json
import pathlib
import sys

tree = pathlib.Path(sys.argv[1])
face = sys.argv[2]
cjk = {"ja": "ja", "ko": "ko"}
letters = {chr(c) for c in range(0x20, 0x7F)}
letters |= set("\u2018\u2019\u201c\u201d\u2013\u2014\u2026\u00a0\u00b7\u2022\u00d7\u00a9\ufffd")


def strings(node):
    if isinstance(node, str):
        yield node
    elif isinstance(node, dict):
        for value in node.values():
            yield from strings(value)
    elif isinstance(node, list):
        for value in node:
            yield from strings(value)


for table in sorted((tree / "assets" / "strings").glob("*.json")):
    language = table.stem.split("-")[0]
    if cjk.get(language, "dejavu") == face:
        letters |= set("".join(strings(json.loads(table.read_text(encoding="utf-8")))))
if face == "dejavu":
    for layout in sorted((tree / "assets" / "layouts").rglob("*.json")):
        for text in strings(json.loads(layout.read_text(encoding="utf-8"))):
            letters |= set(text)
    for source in sorted((tree / "src").rglob("*.[ch]*")):
        letters |= {c for c in source.read_text(encoding="utf-8", errors="ignore") if ord(c) > 0x7F}
    if any(0x0600 <= ord(c) <= 0x06FF for c in letters):
        letters |= {chr(c) for c in range(0xFE70, 0xFEFD)}
letters -= {"\n", "\r", "\t"}
sys.stdout.write("".join(sorted(letters)))

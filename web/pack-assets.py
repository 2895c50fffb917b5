#!/usr/bin/env python3
"""Packs the page's assets into the files the page downloads and unpacks itself.

    web/pack-assets.py STAGED-ASSETS-DIR FIRST.data LATER.data=PREFIX[,PREFIX]...

FIRST.data holds what the game needs to show its first frame; the files whose paths
(relative to the assets) start with one of a LATER.data's prefixes ("sounds/",
"fonts/NotoSansCJK") go into that file instead, which the page downloads when it needs it:
FIRST.data names them all, so that the game finds them from the start (empty until they
arrive).

Each file: a 4-byte little-endian length N, N bytes of JSON {"files": [[PATH, START, END],
...], "later": [PATH, ...]} (PATH as the game opens it, /assets/...; START and END count
from the end of the JSON), then every file's bytes. web/page-module.js unpacks them into
the game's file system.
"""
import json
import os
import struct
import sys


def listed(root):
    for folder, dirs, files in os.walk(root):
        dirs.sort()
        for f in sorted(files):
            full = os.path.join(folder, f)
            yield full, os.path.relpath(full, root).replace(os.sep, "/")


def write(out, files, later=()):
    listing, payload = [], bytearray()
    for full, rel in files:
        with open(full, "rb") as f:
            data = f.read()
        listing.append(["/assets/" + rel, len(payload), len(payload) + len(data)])
        payload += data
    header = {"files": listing}
    if later:
        header["later"] = ["/assets/" + rel for _, rel in later]
    text = json.dumps(header, separators=(",", ":")).encode()
    tmp = out + ".new"
    with open(tmp, "wb") as f:
        f.write(struct.pack("<I", len(text)))
        f.write(text)
        f.write(payload)
    os.replace(tmp, out)


def main():
    if len(sys.argv) < 3:
        sys.exit("usage: pack-assets.py STAGED-ASSETS-DIR FIRST.data LATER.data=PREFIX[,PREFIX]...")
    root, first = sys.argv[1], sys.argv[2]
    groups = []
    for arg in sys.argv[3:]:
        out, _, prefixes = arg.partition("=")
        groups.append((out, prefixes.split(","), []))
    now, after = [], []
    for full, rel in listed(root):
        group = next((g for g in groups if any(rel.startswith(p) for p in g[1])), None)
        (group[2] if group else now).append((full, rel))
        if group:
            after.append((full, rel))
    write(first, now, after)
    for out, _, files in groups:
        write(out, files)


if __name__ == "__main__":
    main()

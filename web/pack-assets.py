#!/usr/bin/env python3
"""Packs the page's assets into the files the page downloads and unpacks itself.

    web/pack-assets.py STAGED-ASSETS-DIR FIRST.data LATER.data LATER-FOLDER...

FIRST.data holds what the game needs to show its first frame; the files under the
LATER-FOLDERs (relative to the assets, "sounds") go into LATER.data, which the page
downloads after the first, while the game already plays: FIRST.data names them, so that
the game finds them from the start (empty until they arrive).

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
    if len(sys.argv) < 4:
        sys.exit("usage: pack-assets.py STAGED-ASSETS-DIR FIRST.data LATER.data LATER-FOLDER...")
    root, first, later, folders = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    now, after = [], []
    for full, rel in listed(root):
        (after if any(rel.startswith(d.rstrip("/") + "/") for d in folders) else now).append((full, rel))
    write(first, now, after)
    write(later, after)


if __name__ == "__main__":
    main()

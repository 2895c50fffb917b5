#!/usr/bin/env python3
"""The page's own words in every language of the game, from the game's tables of strings:
words.js (the page's texts, which page.js picks from by the browser's languages) and a
manifest for each language whose description it translates (manifest-LANG.webmanifest;
manifest.webmanifest stays the English one). Prints the files it wrote.

    page-words.py SOURCE-TREE PAGE-DIR"""
import json
import pathlib
import sys

tree = pathlib.Path(sys.argv[1])
page = pathlib.Path(sys.argv[2])
right_to_left = {"ar", "dv", "fa", "he", "ps", "sd", "ug", "ur", "yi"}

tables = {}
for table in sorted((tree / "assets" / "strings").glob("*.json")):
    words = json.loads(table.read_text(encoding="utf-8"))
    tables[table.stem] = {k: v for k, v in words.items() if k.startswith("page.")}
english = tables["en"]
for lang, words in tables.items():
    for key, text in english.items():
        words.setdefault(key, text)
    words["dir"] = "rtl" if lang.split("-")[0] in right_to_left else "ltr"

script = ("// The page's words in every language of the game (made by web/page-words.py from\n"
          "// assets/strings).\nvar derrickWords = " +
          json.dumps(tables, ensure_ascii=False, indent=1, sort_keys=True) + ";\n")
(page / "words.js").write_text(script, encoding="utf-8")
written = ["words.js"]

manifest = json.loads((page / "manifest.webmanifest").read_text(encoding="utf-8"))
for lang, words in tables.items():
    if lang == "en":
        continue
    translated = dict(manifest, lang=lang, dir=words["dir"], description=words["page.description"])
    name = f"manifest-{lang}.webmanifest"
    (page / name).write_text(json.dumps(translated, ensure_ascii=False, indent=2) + "\n",
                             encoding="utf-8")
    written.append(name)
print(" ".join(written))

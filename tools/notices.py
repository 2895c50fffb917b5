#!/usr/bin/env python3
"""Gathers the notices of the third-party parts a build of Derrick ships, from the packages
it is built with, into one text file: for each part, the package it comes from, its
version, what the game uses it for, and the package's copyright file (Debian's
/usr/share/doc/PACKAGE/copyright, or the debian/copyright of a source package that
web/libraries.sh built).

    notices.py install OUT --binary BIN [--library SONAME]... [--file PATH]...
        the installed game: the libraries BIN links (but the C and C++ runtime), the
        libraries beneath them that read the game's files (--library), and the packages of
        the headers compiled into it and the fonts it writes with (--file)
    notices.py page OUT --prefix PREFIX [--library LIB.a]... [--file PATH]...
              [--fonts FONT-ORIGINS]
        the page: each static library linked (found in PREFIX's list of what it built), the
        packages of the files compiled into it (--file: headers, emscripten's runtime) and
        the origins of the cut fonts it carries (FONT-ORIGINS: "NAME SOURCE-FILE" lines)

Each part starts with a line "Package: NAME (VERSION)", which the tests read."""
import argparse
import os
import pathlib
import re
import subprocess
import sys

# The C library and the compiler's runtime are the system's own (their licences ask nothing
# of a program that links them).
RUNTIME = re.compile(
    r"^(libc|libm|libdl|librt|libpthread|libstdc\+\+|libgcc_s|libasan|libubsan|ld-linux.*)\.so")


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def package_of(path):
    """The Debian package that holds path (a link is followed)."""
    for candidate in (path, os.path.realpath(path)):
        try:
            out = run("dpkg-query", "-S", candidate)
        except subprocess.CalledProcessError:
            continue
        # "pkg:arch: /path" or "pkg1, pkg2: /path"
        return out.splitlines()[0].split(": ", 1)[0].split(",")[0].split(":")[0].strip()
    sys.exit(f"notices: no Debian package holds {path}")


def version_of(package):
    return run("dpkg-query", "-W", "-f", "${Version}", package).strip()


def copyright_of(package):
    doc = pathlib.Path("/usr/share/doc") / package / "copyright"
    if not doc.is_file():
        sys.exit(f"notices: {package} has no {doc}")
    return doc.read_text(encoding="utf-8", errors="replace")


class Notices:
    def __init__(self):
        self.parts = {}  # package -> [version, uses, text]

    def add(self, package, version, use, text):
        part = self.parts.setdefault(package, [version, [], text])
        if use not in part[1]:
            part[1].append(use)

    def add_debian(self, path, use):
        package = package_of(path)
        self.add(package, version_of(package), use, copyright_of(package))

    def write(self, out, title):
        lines = [title, "=" * len(title), "",
                 "Derrick's own code is under the MIT licence and its own pictures and sounds",
                 "under CC BY 4.0 (LICENSE). It is built with these parts, each under its own",
                 "licence, whose notices follow in full.", ""]
        for package in sorted(self.parts):
            version, uses, _ = self.parts[package]
            lines.append(f"- {package} {version}: {', '.join(uses)}")
        lines.append("")
        for package in sorted(self.parts):
            version, uses, text = self.parts[package]
            lines += ["", "-" * 78, f"Package: {package} ({version})",
                      f"Used as: {', '.join(uses)}", "", text.rstrip(), ""]
        pathlib.Path(out).write_text("\n".join(lines) + "\n", encoding="utf-8")


def libraries_of(binary):
    """The libraries binary links, by name, and where the system finds each."""
    needed = re.findall(r"\(NEEDED\).*\[(.+)\]", run("readelf", "-d", binary))
    found = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", binary), re.M))
    return needed, found


def install(args):
    notices = Notices()
    needed, found = libraries_of(args.binary)
    for soname in needed + args.library:
        if RUNTIME.match(soname):
            continue
        if soname not in found:
            sys.exit(f"notices: {args.binary} links {soname}, which the system does not have")
        notices.add_debian(found[soname], soname)
    for path in args.file:
        notices.add_debian(path, os.path.basename(path))
    notices.write(args.out, "Derrick: the notices of the parts it is built with")


def page(args):
    notices = Notices()
    prefix = pathlib.Path(args.prefix)
    built = {}
    for line in (prefix / "share" / "doc" / "libraries.txt").read_text().splitlines():
        library, source, version = line.split()
        built[library] = (source, version)
    for library in args.library:
        name = os.path.basename(library)
        if name not in built:
            sys.exit(f"notices: the page links {name}, which {prefix} did not build")
        source, version = built[name]
        text = (prefix / "share" / "doc" / source / "copyright").read_text(
            encoding="utf-8", errors="replace")
        notices.add(source, version, name, text)
    for path in args.file:
        notices.add_debian(path, os.path.basename(path))
    if args.fonts:
        for line in pathlib.Path(args.fonts).read_text().splitlines():
            name, origin = line.split()
            notices.add_debian(origin, f"{name} (cut to the letters the game writes)")
    notices.write(args.out, "Derrick in the browser: the notices of the parts it is built with")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("kind", choices=["install", "page"])
    parser.add_argument("out")
    parser.add_argument("--binary")
    parser.add_argument("--prefix")
    parser.add_argument("--library", action="append", default=[])
    parser.add_argument("--file", action="append", default=[])
    parser.add_argument("--fonts")
    args = parser.parse_args()
    install(args) if args.kind == "install" else page(args)


main()

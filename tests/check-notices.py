#!/usr/bin/env python3
"""Fails when the installed game or the web page ships a third-party library or font
without its notice. What ships is read from the build itself, not from the notices' own
list: the libraries the installed executable links and the fonts the install carries, or
the static libraries the page's link command names, the cut fonts in its data and the
runtime emscripten compiles into it; and, for both, the third-party headers the game's
objects were compiled with (ninja's record of each object's headers).

    check-notices.py install BUILD-DIR     (installs the build into a fresh folder)
    check-notices.py page BUILD-WEB-DIR"""
import os
import pathlib
import re
import subprocess
import sys
import tempfile

RUNTIME = re.compile(
    r"^(libc|libm|libdl|librt|libpthread|libstdc\+\+|libgcc_s|libasan|libubsan|ld-linux.*)\.so")
SYSTEM_HEADERS = re.compile(r"^(libc6-dev|libstdc\+\+-[0-9]+-dev|linux-libc-dev|libgcc-[0-9]+-dev|"
                            r"libclang-common-[0-9]+-dev|"
                            r"libgtest-dev|googletest|libbenchmark-dev)$")
faults = []


def run(*command, cwd=None):
    return subprocess.run(command, check=True, capture_output=True, text=True, cwd=cwd).stdout


def package_of(path):
    out = run("dpkg-query", "-S", os.path.realpath(path))
    return out.splitlines()[0].split(": ", 1)[0].split(",")[0].split(":")[0].strip()


def source_of(package):
    return run("dpkg-query", "-W", "-f", "${source:Package}", package).strip()


def listed(notices):
    return set(re.findall(r"^Package: (\S+) \(", notices, re.M))


def need(notices, package, what):
    if package not in listed(notices):
        faults.append(f"{what} ships without its notice (no \"Package: {package}\")")


def headers(build):
    """The headers outside the source tree that the game's own objects include."""
    out = run("ninja", "-C", str(build), "-t", "deps")
    found, take = set(), False
    for line in out.splitlines():
        if line and not line.startswith(" "):
            target = line.split(":")[0]
            take = "CMakeFiles/derrick_" in target and "tests" not in target and "bench" not in target
        elif take and line.strip().startswith("/"):
            found.add(line.strip())
    return found


def check_headers(notices, build, source_tree, map_path=lambda p: p, linked=frozenset()):
    """Headers of a package whose library the game loads (linked: source packages) only
    declare what that library does; any other third-party header is code compiled in."""
    paths = {}
    for header in headers(build):
        if header.startswith(str(source_tree)) or header.startswith(str(build)):
            continue
        path = map_path(header)
        if path is not None:
            paths[os.path.realpath(path)] = header
    if not paths:
        return
    # One question to dpkg for all of them: "package: /path" a line.
    owners = {}
    out = subprocess.run(["dpkg-query", "-S", *sorted(paths)], capture_output=True, text=True).stdout
    for line in out.splitlines():
        package, path = line.split(": ", 1)
        owners[path.strip()] = package.split(",")[0].split(":")[0].strip()
    packages = set(owners.values()) | listed(notices) | set(linked)
    # A part of the page's is named by its source package, which is no installed package.
    out = subprocess.run(["dpkg-query", "-W", "-f", "${Package} ${source:Package}\n",
                          *sorted(packages)], capture_output=True, text=True).stdout
    sources = dict(line.split(" ", 1) for line in out.splitlines())
    noticed = {sources.get(p, p) for p in listed(notices)}
    for path, header in sorted(paths.items()):
        package = owners.get(path)
        if package is None:
            faults.append(f"{header} is compiled into the game, and no package says whose it is")
        elif not SYSTEM_HEADERS.match(package) and package not in listed(notices) and \
                sources.get(package) not in noticed and \
                sources.get(package) not in {sources.get(p, p) for p in linked}:
            faults.append(f"{header} ({package}) is compiled into the game without its notice")
            noticed.add(sources.get(package))


def install(build):
    with tempfile.TemporaryDirectory() as prefix:
        run("cmake", "--install", str(build), "--prefix", prefix)
        doc = pathlib.Path(prefix) / "share" / "doc" / "derrick"
        for name in ("LICENSE", "NOTICES"):
            if not (doc / name).is_file():
                faults.append(f"the install has no share/doc/derrick/{name}")
        if faults:
            return
        notices = (doc / "NOTICES").read_text(encoding="utf-8")
        binary = pathlib.Path(prefix) / "bin" / "derrick"
        needed = re.findall(r"\(NEEDED\).*\[(.+)\]", run("readelf", "-d", str(binary)))
        found = dict(re.findall(r"^\s*(\S+) => (/\S+)", run("ldd", str(binary)), re.M))
        for soname in needed:
            if not RUNTIME.match(soname):
                need(notices, package_of(found[soname]), soname)
        fonts = pathlib.Path(prefix) / "share" / "derrick" / "assets" / "fonts"
        for font in sorted(fonts.glob("*")) if fonts.is_dir() else []:
            if font.name not in notices:
                faults.append(f"the install ships the font {font.name} without its notice")
        # Every library the game loads, by its package, for its headers.
        # dpkg knows a library under /lib or /usr/lib, as its package put it.
        paths = set(found.values()) | {os.path.realpath(p) for p in found.values()} | \
            {"/usr" + p for p in found.values() if p.startswith("/lib")}
        out = subprocess.run(["dpkg-query", "-S", *sorted(paths)],
                             capture_output=True, text=True).stdout
        loaded = {line.split(": ", 1)[0].split(",")[0].split(":")[0].strip()
                  for line in out.splitlines() if ": " in line}
        check_headers(notices, build, pathlib.Path(__file__).resolve().parent.parent,
                      linked=frozenset(loaded))


def page(build):
    credits = build / "page" / "credits.txt"
    if not credits.is_file():
        faults.append("the page has no credits.txt")
        return
    notices = credits.read_text(encoding="utf-8")
    link = run("ninja", "-C", str(build), "-t", "commands", "derrick_page").splitlines()[-1]
    for library in sorted(set(re.findall(r"(\S+\.a)\b", link))):
        name = os.path.basename(library)
        if "CMakeFiles" in library or name.startswith("libderrick"):
            continue
        if f"{name}" not in notices:
            faults.append(f"the page links {name} without its notice")
    need(notices, "emscripten", "emscripten's runtime (derrick.js, the C and C++ libraries)")
    for font in sorted((build / "page-assets" / "assets" / "fonts").glob("*")):
        if font.name not in notices:
            faults.append(f"the page ships the font {font.name} without its notice")
    # The browser build's headers: the prefix's copies of the system's are the system's.
    def system_copy(header):
        m = re.search(r"/libs-[0-9a-f]+/include/(.+)$", header)
        if not m:
            return None if "/emscripten/" in header else header
        path = "/usr/include/" + m.group(1)
        return path if os.path.exists(path) else None
    check_headers(notices, build, pathlib.Path(__file__).resolve().parent.parent, system_copy)


kind, build = sys.argv[1], pathlib.Path(sys.argv[2]).resolve()
install(build) if kind == "install" else page(build)
for f in faults:
    print(f"check-notices: {f}", file=sys.stderr)
sys.exit(1 if faults else 0)

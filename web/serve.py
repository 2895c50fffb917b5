#!/usr/bin/env python3
"""Serves the browser build's page folder as a static host should serve it.

    web/serve.py [--host ADDRESS] [--port N] [--quiet] PAGE-DIR

- Each file goes out in the best encoding the browser accepts of those made at build time
  (FILE.br, FILE.gz beside FILE), with the type of FILE, Content-Encoding and
  Vary: Accept-Encoding.
- Files whose names carry their content's hash (derrick.0123456789abcdef.wasm) never
  change: they are kept for a year ("immutable"). Everything else (index.html, the
  service worker, the manifest) is asked again on every visit ("no-cache"), answered
  304 when unchanged.
- One line per request on standard error: method, path, status, encoding, bytes sent.

Port 0 takes a free port. The first line on standard output names the address served.
"""
import argparse
import email.utils
import http.server
import os
import re
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
}
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))
HASHED = re.compile(r"\.[0-9a-f]{16}\.[a-z]+$")


def accepted(header):
    """The content codings the browser takes (q > 0)."""
    out = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        q = 1.0
        for p in params.split(";"):
            k, _, v = p.strip().partition("=")
            if k == "q":
                try:
                    q = float(v)
                except ValueError:
                    q = 0
        if name and q > 0:
            out.add(name.strip().lower())
    return out


class PageHandler(http.server.BaseHTTPRequestHandler):
    server_version = "DerrickPage"
    protocol_version = "HTTP/1.1"
    root = "."
    quiet = False

    def do_GET(self):
        self.answer(body=True)

    def do_HEAD(self):
        self.answer(body=False)

    def file_for(self):
        path = urllib.parse.urlsplit(self.path).path
        name = urllib.parse.unquote(path).lstrip("/")
        if name == "" or name.endswith("/"):
            name += "index.html"
        parts = [p for p in name.split("/") if p]
        if any(p in (".", "..") or p.startswith(".") for p in parts):
            return None, name
        full = os.path.join(self.root, *parts)
        return (full if os.path.isfile(full) else None), name

    def answer(self, body):
        full, name = self.file_for()
        if full is None:
            self.send_plain(404, "not found\n", body)
            return
        encoding, chosen = None, full
        codings = accepted(self.headers.get("Accept-Encoding"))
        for coding, suffix in ENCODINGS:
            if coding in codings and os.path.isfile(full + suffix):
                encoding, chosen = coding, full + suffix
                break
        stat = os.stat(full)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        hashed = bool(HASHED.search(name))
        headers = {
            "Content-Type": TYPES.get(os.path.splitext(full)[1], "application/octet-stream"),
            "Cache-Control": "public, max-age=31536000, immutable" if hashed else "no-cache",
            "Last-Modified": modified,
            "Vary": "Accept-Encoding",
        }
        since = self.headers.get("If-Modified-Since")
        if since:
            try:
                when = email.utils.parsedate_to_datetime(since).timestamp()
            except (TypeError, ValueError):
                when = None
            if when is not None and int(stat.st_mtime) <= when:
                self.send_response(304)
                for k, v in headers.items():
                    if k != "Content-Type":
                        self.send_header(k, v)
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.note(304, encoding, 0)
                return
        size = os.path.getsize(chosen)
        self.send_response(200)
        for k, v in headers.items():
            self.send_header(k, v)
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Content-Length", str(size))
        self.end_headers()
        if body:
            with open(chosen, "rb") as f:
                while True:
                    chunk = f.read(65536)
                    if not chunk:
                        break
                    self.wfile.write(chunk)
        self.note(200, encoding, size if body else 0)

    def send_plain(self, status, text, body):
        data = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)
        self.note(status, None, len(data) if body else 0)

    def note(self, status, encoding, sent):
        if self.quiet:
            return
        path = urllib.parse.urlsplit(self.path).path
        sys.stderr.write(f"{self.command} {path} {status} {encoding or 'identity'} {sent}\n")
        sys.stderr.flush()

    def log_message(self, format, *args):  # the lines above say it all
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8000)
    parser.add_argument("--quiet", action="store_true", help="no line per request")
    parser.add_argument("page", help="the page folder (build-web/page)")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.page, "index.html")):
        parser.error(f"{args.page} has no index.html (build the page first: ./run.sh web)")
    PageHandler.root = os.path.abspath(args.page)
    PageHandler.quiet = args.quiet
    server = http.server.ThreadingHTTPServer((args.host, args.port), PageHandler)
    server.daemon_threads = True
    host, port = server.server_address[:2]
    print(f"serving {PageHandler.root} at http://{host}:{port}/", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()

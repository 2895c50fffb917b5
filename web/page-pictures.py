#!/usr/bin/env python3
"""The page's own pictures, drawn from the game's art:

    web/page-pictures.py ASSETS-DIR OUT-DIR

- loading.svg: the menu's scenery (sky, sun, land, the title) that the loading notice
  shows at once, while the game downloads;
- icon.svg: the home-screen icon for any shape, the menu's derrick on a rounded square of
  sky and ground;
- icon-full.svg: the same, opaque to every edge, the derrick inside the middle circle that
  every mask keeps (the maskable icon, and the touch icon a phone rounds itself).
"""
import os
import re
import sys

SKY = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
       '<stop offset="0" stop-color="#8fd3ff"/><stop offset="1" stop-color="#d8f1ff"/>'
       '</linearGradient>')
# The derrick in the menu's backdrop, as a square of the backdrop's own units.
DERRICK = "495 100 470 470"
# The land around it, the derrick (x 640 to 836, y 120 to 505) inside the middle circle.
LAND = "344 -16 656 656"


def inner(path):
    """An SVG file's drawing and its root's viewBox."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    root = re.search(r"<svg\b[^>]*>", text)
    box = re.search(r'viewBox="([^"]*)"', root.group(0))
    body = text[root.end():text.rindex("</svg>")]
    return body, box.group(1)


def placed(path, x, y, w, h, view=None, ids=""):
    """The drawing of a file, fitted into the box (x, y, w, h) of the picture."""
    body, box = inner(path)
    if ids:  # a file's ids kept apart from another's in the same picture
        body = re.sub(r'id="([^"]+)"', lambda m: f'id="{ids}{m.group(1)}"', body)
        body = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{ids}{m.group(1)})", body)
        body = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{ids}{m.group(1)}"', body)
    return (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{view or box}" '
            f'preserveAspectRatio="xMidYMid meet">{body}</svg>')


def write(path, text):
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: page-pictures.py ASSETS-DIR OUT-DIR")
    sprites = os.path.join(sys.argv[1], "sprites")
    out = sys.argv[2]
    backdrop = os.path.join(sprites, "menu", "backdrop.svg")

    # The menu as its first frame shows it: 1000 x 680 art pixels around the frame's centre.
    write(os.path.join(out, "loading.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="1000" height="680" viewBox="0 0 1000 680">'
          f"<defs>{SKY}</defs>"
          '<rect width="1000" height="680" fill="url(#sky)"/>'
          + placed(os.path.join(sprites, "env", "sun.svg"), 820, 36, 120, 120, ids="sun-")
          + placed(os.path.join(sprites, "env", "cloud.svg"), 560, 20, 200, 90, ids="cloud-")
          + placed(backdrop, 0, 0, 1000, 680, ids="land-")
          + placed(os.path.join(sprites, "menu", "logo.svg"), 69, 180, 460, 165, ids="logo-")
          + "</svg>\n")

    # Any shape: a rounded square, the derrick filling it.
    write(os.path.join(out, "icon.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
          f'<defs>{SKY}<clipPath id="round"><rect width="512" height="512" rx="112"/></clipPath></defs>'
          '<g clip-path="url(#round)">'
          '<rect width="512" height="512" fill="url(#sky)"/>'
          '<rect y="440" width="512" height="72" fill="#b77a45"/>'
          + placed(backdrop, 8, 16, 496, 496, DERRICK, ids="land-")
          + "</g></svg>\n")

    # Every edge opaque: the menu's land across the whole square, the derrick within the
    # middle circle (80% of the side) that every mask keeps.
    write(os.path.join(out, "icon-full.svg"),
          '<svg xmlns="http://www.w3.org/2000/svg" width="512" height="512" viewBox="0 0 512 512">'
          f"<defs>{SKY}</defs>"
          '<rect width="512" height="512" fill="url(#sky)"/>'
          + placed(backdrop, 0, 0, 512, 512, LAND, ids="land-")
          + "</svg>\n")


if __name__ == "__main__":
    main()

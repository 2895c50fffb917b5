#!/bin/sh
# The page around the game's files: index.html, its script, the manifest, the icons (the
# menu's derrick), and the service worker that names every file of this build.
#   web/finish-page.sh WEB-DIR PAGE-DIR
set -eu
web=$1
page=$2
cp "$web/page/index.html" "$web/page/page.js" "$web/page/manifest.webmanifest" "$page/"

# The icon is the derrick of the menu's backdrop, cut square.
sed -E '1,3s/<svg ([^>]*)width="[^"]*" height="[^"]*" viewBox="[^"]*"/<svg \1width="512" height="512" viewBox="495 100 470 470"/' \
  "$web/../assets/sprites/menu/backdrop.svg" >"$page/icon.svg"
for size in 180 192 512; do
  rsvg-convert -w "$size" -h "$size" "$page/icon.svg" -o "$page/icon-$size.png"
done
rm "$page/icon.svg"

# The page's words and manifests in every language of the game.
words=$(python3 "$web/page-words.py" "$web/.." "$page")

# A new build is a new version: the worker keeps the files of the one it was made with (the
# credits, credits.txt beside them, are fetched only when read).
files="index.html page.js derrick.js derrick.wasm derrick.data manifest.webmanifest
  icon-180.png icon-192.png icon-512.png $words"
# shellcheck disable=SC2086
version=$(cd "$page" && cat $files | sha256sum | cut -c1-16)
list=$(for f in $files; do printf '"%s", ' "$f"; done)
sed -e "s/@VERSION@/$version/" -e "s/@FILES@/${list%, }/" "$web/service-worker.js" >"$page/sw.js"

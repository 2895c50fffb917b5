#!/bin/sh
# The site: the game's code and files, the page around them, its pictures and icons, the
# manifest and the service worker that names every file of this build; every file a
# browser keeps for good is named after its content, and each one is also made compressed
# (FILE.br, FILE.gz) for a host to send as it is (web/serve.py, docs/web.md).
#   web/finish-page.sh WEB-DIR BUILT-DIR ASSETS-DIR PAGE-DIR
# BUILT-DIR holds the linked derrick.js and derrick.wasm and the packed assets,
# derrick.data (what the first frame needs), sounds.data and cjk.data (web/pack-assets.py),
# and the
# credits (tools/notices.py).
set -eu
web=$1
built=$2
assets=$3
page=$4
work="$page.new"
rm -rf "$work"
mkdir -p "$work"

hash_of() { sha256sum "$1" | cut -c1-16; }
size_of() { wc -c <"$1" | tr -d ' '; }
# named FILE BASE EXT: copies FILE in as BASE.HASH.EXT and prints that name.
named() {
  n="$2.$(hash_of "$1").$3"
  cp "$1" "$work/$n"
  echo "$n"
}

js=$(named "$built/derrick.js" derrick js)
wasm=$(named "$built/derrick.wasm" derrick wasm)
pack=$(named "$built/derrick.data" derrick data)
sounds=$(named "$built/sounds.data" sounds data)
cjk=$(named "$built/cjk.data" fonts-cjk data)

# The pictures: the menu's scenery for the loading notice, the icons drawn for their masks.
pictures="$work/pictures"
mkdir -p "$pictures"
python3 "$web/page-pictures.py" "$assets" "$pictures"
picture=$(named "$pictures/loading.svg" loading svg)
iconsvg=$(named "$pictures/icon.svg" icon svg)
rsvg-convert -w 192 -h 192 "$pictures/icon.svg" -o "$pictures/icon-192.png"
rsvg-convert -w 512 -h 512 "$pictures/icon.svg" -o "$pictures/icon-512.png"
rsvg-convert -w 512 -h 512 "$pictures/icon-full.svg" -o "$pictures/icon-maskable-512.png"
# A phone rounds the touch icon itself; it must be opaque (a clear pixel shows black).
rsvg-convert -w 180 -h 180 -b '#8fd3ff' "$pictures/icon-full.svg" -o "$pictures/icon-180.png"
icon192=$(named "$pictures/icon-192.png" icon-192 png)
icon512=$(named "$pictures/icon-512.png" icon-512 png)
maskable=$(named "$pictures/icon-maskable-512.png" icon-maskable-512 png)
icon180=$(named "$pictures/icon-180.png" icon-180 png)
rm -rf "$pictures"

sed -e "s|@ICON_192@|$icon192|" -e "s|@ICON_512@|$icon512|" -e "s|@ICON_MASKABLE@|$maskable|" \
  "$web/page/manifest.webmanifest" >"$work/manifest.webmanifest"
# The page's words (named after their content) and manifests in every language of the game.
manifests=$(python3 "$web/page-words.py" "$web/.." "$work" | sed 's/words\.js//')
wordsjs=$(named "$work/words.js" words js)
rm "$work/words.js"
# The credits, fetched only when read.
cp "$built/credits.txt" "$work/credits.txt"

# A new build is a new version: the worker keeps the files of the one it was made with.
version=$(printf '%s\n' "$js" "$wasm" "$pack" "$sounds" "$cjk" "$picture" "$iconsvg" "$icon192" "$icon512" \
  "$maskable" "$icon180" "$wordsjs" | sha256sum | cut -c1-16)
build="{\"version\": \"$version\", \"js\": {\"name\": \"$js\", \"size\": $(size_of "$built/derrick.js")}, \
\"wasm\": {\"name\": \"$wasm\", \"size\": $(size_of "$built/derrick.wasm")}, \
\"data\": {\"name\": \"$pack\", \"size\": $(size_of "$built/derrick.data")}, \
\"later\": {\"name\": \"$sounds\", \"size\": $(size_of "$built/sounds.data")}, \
\"cjk\": {\"name\": \"$cjk\", \"size\": $(size_of "$built/cjk.data")}}"
sed "s|@BUILD@|$build|" "$web/page/page.js" >"$work/page.js"
script=$(named "$work/page.js" page js)
rm "$work/page.js"

sed -e "s|@PAGE_JS@|$script|" -e "s|@WORDS_JS@|$wordsjs|" -e "s|@DERRICK_JS@|$js|" -e "s|@WASM@|$wasm|" \
  -e "s|@DATA@|$pack|" -e "s|@PICTURE@|$picture|" -e "s|@ICON_SVG@|$iconsvg|" -e "s|@ICON_180@|$icon180|" \
  "$web/page/index.html" >"$work/index.html"

# The page itself is kept under its folder's address ("./"), as it is visited.
files="./ $wordsjs $script $js $wasm $pack $sounds $cjk $picture $iconsvg manifest.webmanifest $manifests
  $icon192 $icon512 $maskable $icon180"
list=$(for f in $files; do printf '"%s", ' "$f"; done)
sed -e "s|@VERSION@|$version|" -e "s|@FILES@|${list%, }|" "$web/service-worker.js" >"$work/sw.js"

# Compressed copies of everything that gets smaller (the PNG files do not).
for f in "$work"/*; do
  case $f in *.png) continue ;; esac
  brotli -q 11 -f -o "$f.br" "$f"
  gzip -9 -n -c "$f" >"$f.gz"
  for c in "$f.br" "$f.gz"; do
    [ "$(size_of "$c")" -lt "$(size_of "$f")" ] || rm "$c"
  done
done

rm -rf "$page"
mv "$work" "$page"

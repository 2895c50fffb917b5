#!/bin/sh
# The assets as the page bundles them: every file the game reads, with WAV sounds turned
# into Ogg Vorbis and the two fonts cut to the letters the game writes (Debian's fonttools,
# hence the system's python).
#   web/stage-assets.sh SOURCE-TREE STAGING-DIR   (writes STAGING-DIR/assets and /stamp)
set -eu
src=$1
dest=$2
here=$(cd "$(dirname "$0")" && pwd)
work="$dest/assets.new"
rm -rf "$work"
mkdir -p "$work"
cp -R "$src/assets/." "$work/"
find "$work" -name '*.md' -delete

# Sound effects are short and mostly voices and noises: quality 2 keeps them clear at a
# fraction of the size.
find "$work" -name '*.wav' | while read -r wav; do
  oggenc -Q -q 2 -o "${wav%.wav}.ogg" "$wav"
  rm "$wav"
done

fonts="$work/fonts"
mkdir -p "$fonts"
letters="$dest/letters.txt"
python3 "$here/font-letters.py" "$src" >"$letters"
for face in DejaVuSans DejaVuSans-Bold; do
  [ -f "$fonts/$face.ttf" ] && continue
  font=""
  for dir in ${DERRICK_FONTS:-} /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF; do
    [ -f "$dir/$face.ttf" ] && { font="$dir/$face.ttf"; break; }
  done
  [ -n "$font" ] || { echo "stage-assets: $face.ttf not found (fonts-dejavu-core)" >&2; exit 1; }
  /usr/bin/python3 -m fontTools.subset "$font" --text-file="$letters" --layout-features='kern,liga' --drop-tables+=FFTM \
    --output-file="$fonts/$face.ttf"
done

rm -rf "$dest/assets"
mv "$work" "$dest/assets"
touch "$dest/stamp"

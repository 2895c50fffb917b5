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
subset() { # subset FONT FACE-NUMBER LETTERS OUT
  /usr/bin/python3 -m fontTools.subset "$1" --font-number="$2" --text-file="$3" \
    --layout-features='kern,liga' --drop-tables+=FFTM --output-file="$4"
}
find_font() { # find_font FILE FOLDERS...: the first folder's copy, or nothing
  file=$1
  shift
  for dir in "$@"; do
    [ -f "$dir/$file" ] && { echo "$dir/$file"; return 0; }
  done
  return 0
}
# DejaVu Sans for every language but Japanese and Korean.
python3 "$here/font-letters.py" "$src" dejavu >"$dest/letters.txt"
for face in DejaVuSans DejaVuSans-Bold; do
  [ -f "$fonts/$face.ttf" ] && continue
  font=$(find_font "$face.ttf" ${DERRICK_FONTS:-} /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF)
  [ -n "$font" ] || { echo "stage-assets: $face.ttf not found (fonts-dejavu-core)" >&2; exit 1; }
  subset "$font" 0 "$dest/letters.txt" "$fonts/$face.ttf"
done
# Noto Sans CJK, its Japanese face (0 in the collection) and its Korean one (1).
for lang in ja ko; do
  python3 "$here/font-letters.py" "$src" "$lang" >"$dest/letters-$lang.txt"
  face=$([ "$lang" = ja ] && echo 0 || echo 1)
  for weight in Regular Bold; do
    font=$(find_font "NotoSansCJK-$weight.ttc" ${DERRICK_FONTS:-} /usr/share/fonts/opentype/noto)
    [ -n "$font" ] || { echo "stage-assets: NotoSansCJK-$weight.ttc not found (fonts-noto-cjk)" >&2; exit 1; }
    tag=$([ "$lang" = ja ] && echo jp || echo kr)
    subset "$font" "$face" "$dest/letters-$lang.txt" "$fonts/NotoSansCJK$tag-$weight.otf"
  done
done
# Where each font came from, for the page's credits.
for f in "$fonts"/*; do
  name=$(basename "$f")
  case $name in
    DejaVu*) origin=$(find_font "$name" ${DERRICK_FONTS:-} /usr/share/fonts/truetype/dejavu /usr/share/fonts/TTF) ;;
    NotoSansCJK*-*) weight=${name##*-} && origin=$(find_font "NotoSansCJK-${weight%.otf}.ttc" ${DERRICK_FONTS:-} /usr/share/fonts/opentype/noto) ;;
    *) origin="" ;;
  esac
  printf '%s %s\n' "$name" "$origin"
done >"$dest/font-origins.txt"

rm -rf "$dest/assets"
mv "$work" "$dest/assets"
touch "$dest/stamp"

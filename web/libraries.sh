#!/bin/sh
# Builds the libraries the browser build links (SDL2, SDL2_image, SDL2_mixer, freetype,
# SDL2_ttf, GoogleTest, and nlohmann-json's headers) from Debian's source packages, as static
# wasm libraries in one prefix, and prints that prefix's path as the last line.
#
#   web/libraries.sh
#
# emscripten's own ports download their sources at build time, which cannot work offline,
# so the libraries are built here instead, with only the formats and features the game uses.
# The prefix lives in a cache folder outside the clone ($DERRICK_WEB_CACHE, default
# ~/.cache/derrick-web), named after the source packages' versions, the compiler and this
# recipe: a second run, or another clone, finds it and builds nothing. Debian's package
# lists for the sources are fetched once into that folder (the system's apt state is not
# touched); delete the folder to pick up newer sources.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
cache=${DERRICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/derrick-web}
toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}
sources="libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf freetype"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

say() { echo "web libraries: $*" >&2; }

mkdir -p "$cache"
exec 9>"$cache/lock"
flock 9

# A private apt configuration whose only list is the system's own Debian entry, as sources.
apt="$cache/apt"
apt_opts="-o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$apt/parts
  -o Dir::State::Lists=$apt/lists -o Dir::Cache=$apt/cache -o Debug::NoLocking=1
  -o APT::Sandbox::User=root"
fetch_lists() {
  say "fetching Debian's source package lists"
  rm -rf "$apt"
  mkdir -p "$apt/parts" "$apt/lists/partial" "$apt/cache/archives/partial"
  system=/etc/apt/sources.list.d/debian.sources
  if [ -f "$system" ]; then
    sed 's/^Types:.*/Types: deb-src/' "$system" >"$apt/parts/debian.sources"
  else
    grep -h '^deb ' /etc/apt/sources.list | grep -i debian | sed 's/^deb /deb-src /' \
      >"$apt/parts/debian.list"
  fi
  # shellcheck disable=SC2086
  apt-get $apt_opts update -qq >&2
  touch "$apt/lists/.fetched"
}

# The prefix's name: the source packages' versions in the lists, the compiler, this recipe.
choose_prefix() {
  versions=""
  for p in $sources; do
    # shellcheck disable=SC2086
    v=$(apt-cache $apt_opts showsrc "$p" | sed -n 's/^Version: //p' | sort -V | tail -n 1)
    [ -n "$v" ] || { say "no source package $p in Debian's lists"; exit 1; }
    versions="$versions$p=$v
"
  done
  gtest_version=$(dpkg-query -W -f '${Version}' googletest)
  json_version=$(dpkg-query -W -f '${Version}' nlohmann-json3-dev)
  compiler=$(emcc --version | head -n 1)
  stamp=$(printf '%s%s\n%s\n%s\n' "$versions" "googletest=$gtest_version" \
    "nlohmann-json=$json_version" "$compiler")
  key=$(printf '%s\n' "$stamp" | cat - "$recipe" "$here/sdl2/CMakeLists.txt" | sha256sum | cut -c1-16)
  prefix="$cache/libs-$key"
}

recipe="$here/libraries.sh"
[ -f "$apt/lists/.fetched" ] || fetch_lists
choose_prefix
if [ ! -f "$prefix/.complete" ]; then
  # Building means downloading: with fresh lists, so that the versions named are still there.
  fetch_lists
  choose_prefix
fi
if [ -f "$prefix/.complete" ]; then
  say "reusing $prefix"
  echo "$prefix"
  exit 0
fi

say "building into $prefix"
work="$cache/work-$key"
rm -rf "$work" "$prefix"
mkdir -p "$work/src"
(cd "$work/src" && {
  # shellcheck disable=SC2086
  apt-get $apt_opts source --download-only -qq $sources >&2
})

unpack() { # unpack SOURCE-PACKAGE: the folder of its upstream sources
  orig=$(ls "$work/src/$1"_*.orig.tar.* | grep -v -- '-ft2' | grep -v '\.asc$' | head -n 1)
  mkdir -p "$work/x/$1"
  tar -xf "$orig" -C "$work/x/$1"
  echo "$work/x/$1/$(ls "$work/x/$1" | head -n 1)"
}

# What each library came from, for the page's credits: the source package's debian/copyright
# in share/doc/PACKAGE/, and a line "LIBRARY PACKAGE VERSION" for each library a build put
# in the prefix in share/doc/libraries.txt.
notices() { # notices BUILD-NAME SOURCE-PACKAGE
  v=$(printf '%s' "$versions" | sed -n "s/^$2=//p")
  mkdir -p "$prefix/share/doc/$2"
  tar -xOf "$(ls "$work/src/$2"_*.debian.tar.* | head -n 1)" debian/copyright \
    >"$prefix/share/doc/$2/copyright"
  grep '\.a$' "$work/build/$1/install_manifest.txt" | while read -r lib; do
    printf '%s %s %s\n' "$(basename "$lib")" "$2" "$v" >>"$prefix/share/doc/libraries.txt"
  done
}

# The libraries the page carries are built for size; GoogleTest, which runs under node only,
# for speed (below).
flags="-Oz"
cmake_build() { # cmake_build NAME SOURCE-DIR [options...]
  name=$1 src=$2
  shift 2
  say "$name"
  cmake -S "$src" -B "$work/build/$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DCMAKE_C_FLAGS_RELEASE=-DNDEBUG -DCMAKE_CXX_FLAGS_RELEASE=-DNDEBUG \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" >"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
  cmake --build "$work/build/$name" -j "$jobs" >>"$work/$name.log" 2>&1 &&
    cmake --install "$work/build/$name" >>"$work/$name.log" 2>&1 ||
    { tail -n 30 "$work/$name.log" >&2; exit 1; }
}

# The game draws through SDL's renderer, plays through its audio and reads touches, the
# mouse and keys: SDL's own configuration for emscripten has all of it (web/sdl2); the page
# links a leaner copy of it (libSDL2-page.a).
sdl2=$(unpack libsdl2)
cmake_build sdl2 "$here/sdl2" -DSDL2_SOURCE="$sdl2"
notices sdl2 libsdl2
cmake_build sdl2-page "$here/sdl2" -DSDL2_SOURCE="$sdl2" -DSDL2_LEAN=ON
notices sdl2-page libsdl2
# Of freetype's font drivers and renderers only what the game's fonts need: TrueType
# (DejaVu Sans) and CFF (Noto Sans CJK) with what CFF reads its glyphs with, their tables and
# the anti-aliased renderer (the rest, Type 1, PFR, BDF, PCF, Windows fonts, the auto-hinter
# and the SDF renderers, is never linked).
freetype=$(unpack freetype)
cat >"$freetype/include/freetype/config/ftmodule.h" <<'MODULES'
FT_USE_MODULE( FT_Driver_ClassRec, tt_driver_class )
FT_USE_MODULE( FT_Driver_ClassRec, cff_driver_class )
FT_USE_MODULE( FT_Module_Class, psaux_module_class )
FT_USE_MODULE( FT_Module_Class, psnames_module_class )
FT_USE_MODULE( FT_Module_Class, pshinter_module_class )
FT_USE_MODULE( FT_Module_Class, sfnt_module_class )
FT_USE_MODULE( FT_Renderer_Class, ft_smooth_renderer_class )
MODULES
cmake_build freetype "$freetype" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON \
  -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
notices freetype freetype
# Art is SVG (nanosvg, inside SDL2_image) and PNG (stb); screenshots are saved as PNG.
cmake_build sdl2_image "$(unpack libsdl2-image)" -DSDL2IMAGE_VENDORED=OFF \
  -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_JPG=OFF \
  -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF \
  -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF \
  -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_XCF=OFF \
  -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF
notices sdl2_image libsdl2-image
# Sounds are WAV and Ogg Vorbis (stb_vorbis, inside SDL2_mixer).
cmake_build sdl2_mixer "$(unpack libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF \
  -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_MP3=OFF -DSDL2MIXER_FLAC=OFF \
  -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_CMD=OFF \
  -DSDL2MIXER_SAMPLES=OFF
notices sdl2_mixer libsdl2-mixer
cmake_build sdl2_ttf "$(unpack libsdl2-ttf)" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
  -DSDL2TTF_SAMPLES=OFF
notices sdl2_ttf libsdl2-ttf
flags="-O2 -fwasm-exceptions"
# GoogleTest captures standard error into a file made by mkstemp(); under node, emscripten's
# dup2() onto a file opened read-write loses what is written, so the copy built here
# reopens that file write-only first.
cp -R /usr/src/googletest "$work/googletest"
sed -i 's|const int captured_fd = ::mkstemp(const_cast<char\*>(name_template.data()));|const int made_fd = ::mkstemp(const_cast<char*>(name_template.data()));\
    const int captured_fd = made_fd == -1 ? -1 : ::open(name_template.c_str(), O_WRONLY \| O_TRUNC);\
    if (made_fd != -1) ::close(made_fd);|' "$work/googletest/googletest/src/gtest-port.cc"
grep -q 'made_fd' "$work/googletest/googletest/src/gtest-port.cc" ||
  { say "GoogleTest's stream capture is not as expected"; exit 1; }
cmake_build googletest "$work/googletest" -Dgtest_disable_pthreads=ON -DBUILD_GMOCK=OFF
# nlohmann-json is headers only: the system's headers and CMake package, as they are.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

printf '%s\n' "$stamp" >"$prefix/versions.txt"
touch "$prefix/.complete"
rm -rf "$work"
say "done: $prefix"
echo "$prefix"

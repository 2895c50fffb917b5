#!/bin/sh
# One entry point for players and developers on a fresh Debian machine:
#   ./run.sh play   installs what is missing, builds and starts the game
#   ./run.sh test   installs what is missing, builds and runs every test, the browser
#                   build's too
#   ./run.sh web [--host ADDRESS] [--port N]
#                   installs what is missing, builds the browser build and serves the page
#                   (on 127.0.0.1:8000 unless told otherwise)
#   ./run.sh fuzz [SECONDS [TARGET...]]
#                   installs clang, builds the parsers' fuzz targets and fuzzes each for
#                   SECONDS (default 60), four at a time (tests/fuzz/run-fuzz.sh)
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
libsdl2-ttf-dev librsvg2-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev libtweeny-dev
fonts-dejavu-core fonts-noto-cjk python3 xvfb xauth xdotool"
# The browser build: emscripten, the sources of GoogleTest and nlohmann-json, and the tools
# that make the page's sounds, fonts, icons and compressed copies; Chromium for the page's
# test.
WEB_PACKAGES="cmake ninja-build emscripten googletest nlohmann-json3-dev fonts-dejavu-core
fonts-noto-cjk vorbis-tools python3-fonttools librsvg2-bin brotli"
PLAYWRIGHT_VERSION=1.56.1
LIGHTHOUSE_VERSION=12.2.3

install_missing() { # install_missing PACKAGE...
  missing=""
  for p in "$@"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
  done
  [ -z "$missing" ] && return 0
  echo "installing:$missing"
  sudo_cmd=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null 2>&1; then
      echo "run.sh: these Debian packages are missing:$missing; install them as root" >&2
      exit 1
    fi
    sudo_cmd="sudo"
  fi
  $sudo_cmd apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq $missing >/dev/null
}

# clang and its libFuzzer, for the fuzz targets.
FUZZ_PACKAGES="clang libclang-rt-dev"

# The libraries and node tools of the browser build live outside the clone, reused by every
# clone and run (web/libraries.sh says how).
web_cache=${DERRICK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/derrick-web}

web_build() { # web_build [cmake options...]
  install_missing $WEB_PACKAGES
  # emcc's own scripts need Debian's node modules (acorn).
  export NODE_PATH=/usr/share/nodejs
  prefix=$(DERRICK_WEB_CACHE=$web_cache web/libraries.sh | tail -n 1)
  build build-web -DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake \
    -DCMAKE_BUILD_TYPE=Release -DDERRICK_WEB_PREFIX="$prefix" -DDERRICK_BENCH=OFF "$@"
}

# npm's playwright-core drives Debian's Chromium in the page's test, and npm's Lighthouse
# scores the page.
web_test_tools() {
  install_missing chromium
  command -v npm >/dev/null 2>&1 || install_missing npm
  playwright="$web_cache/playwright-core-$PLAYWRIGHT_VERSION"
  npm_tool "$playwright" playwright-core "$PLAYWRIGHT_VERSION"
  lighthouse="$web_cache/lighthouse-$LIGHTHOUSE_VERSION"
  npm_tool "$lighthouse" lighthouse "$LIGHTHOUSE_VERSION"
}

npm_tool() { # npm_tool FOLDER PACKAGE VERSION: the package, exactly that version, in FOLDER
  if [ ! -f "$1/node_modules/$2/package.json" ]; then
    mkdir -p "$1"
    npm install --prefix "$1" --no-audit --no-fund --loglevel=error -E "$2@$3" >/dev/null
  fi
}

build() { # build DIR [cmake options...]
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

case "${1:-play}" in
  play)
    install_missing $PACKAGES
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDERRICK_TESTS=OFF -DDERRICK_BENCH=OFF
    shift || true
    exec ./build/derrick "$@"
    ;;
  test)
    install_missing $PACKAGES
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DDERRICK_SANITIZE=ON -DDERRICK_BENCH=OFF
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    # The browser build: unit tests and play scripts under node, and the page in Chromium.
    web_test_tools
    web_build -DDERRICK_PLAYWRIGHT="$playwright/node_modules" \
      -DDERRICK_LIGHTHOUSE="$lighthouse/node_modules/lighthouse/cli/index.js"
    ctest --test-dir build-web --output-on-failure -j"$(nproc)"
    ;;
  web)
    shift
    host=127.0.0.1
    port=8000
    while [ $# -gt 0 ]; do
      case $1 in
        --host) host=$2; shift 2 ;;
        --port) port=$2; shift 2 ;;
        *) echo "usage: $0 web [--host ADDRESS] [--port N]" >&2; exit 64 ;;
      esac
    done
    web_build
    echo "Derrick is served at http://$host:$port/ (Ctrl+C stops it)"
    if [ "$host" != 127.0.0.1 ] && [ "$host" != localhost ]; then
      echo "On a phone on the same network, open this machine's address on port $port; offline" \
        "play and installing need localhost or HTTPS, the game itself plays either way."
    fi
    # The project's own server: the compressed copies the build made, and caching headers.
    exec python3 web/serve.py --host "$host" --port "$port" build-web/page
    ;;
  fuzz)
    shift
    seconds=${1:-60}
    [ $# -gt 0 ] && shift
    install_missing $PACKAGES $FUZZ_PACKAGES
    build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
      -DDERRICK_FUZZ=ON -DDERRICK_TESTS=OFF -DDERRICK_BENCH=OFF
    exec tests/fuzz/run-fuzz.sh build-fuzz "$seconds" "$@"
    ;;
  *)
    echo "usage: $0 play|test|web|fuzz" >&2
    exit 64
    ;;
esac

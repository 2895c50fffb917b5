#!/bin/sh
# One entry point for players and developers on a fresh Debian machine:
#   ./run.sh play   installs what is missing, builds and starts the game
#   ./run.sh test   installs what is missing, builds and runs every test
set -eu
cd "$(dirname "$0")"

PACKAGES="cmake ninja-build g++ pkg-config libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev
libsdl2-ttf-dev nlohmann-json3-dev libgtest-dev libbenchmark-dev libtweeny-dev fonts-dejavu-core
xvfb xauth xdotool"

install_missing() {
  missing=""
  for p in $PACKAGES; do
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

build() { # build DIR [cmake options...]
  dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir"
}

case "${1:-play}" in
  play)
    install_missing
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDERRICK_TESTS=OFF -DDERRICK_BENCH=OFF
    shift || true
    exec ./build/derrick "$@"
    ;;
  test)
    install_missing
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    ctest --test-dir build --output-on-failure -j"$(nproc)"
    # The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-asan -DCMAKE_BUILD_TYPE=Debug -DDERRICK_SANITIZE=ON -DDERRICK_BENCH=OFF
    ctest --test-dir build-asan --output-on-failure -j"$(nproc)"
    ;;
  *)
    echo "usage: $0 play|test" >&2
    exit 64
    ;;
esac

#!/bin/sh
# Runs one play script headless with a fresh settings folder.
#   run-play.sh DERRICK SCRIPT [DERRICK_STAND_INS]
# Header comments of the script may add to the run:
#   # args: --scene 2 --offline        more command-line options (paths relative to tests/)
#   # before: walkthroughs/first.play  a script run first with the same settings folder
#                                      (a second launch), which must pass too
#   # expect-status: 2                 the exit status the run must end with (default 0)
#   # game: stand-ins                  run the game with the test stand-ins for scene
#                                      scripts still to come (tests/stand_ins/)
# DERRICK_ARGS in the environment adds options to every run (the walkthroughs in another
# language: DERRICK_ARGS="--lang ar").
# and a walkthrough may carry
#   # storm: 2                         it plays scene 2 from a --scene 2 launch to its end:
#                                      the storm replays it after its monkey (CMakeLists.txt)
set -eu
derrick=$1
script=$2
if [ "$(sed -n 's/^# game: *//p' "$script" | head -n 1)" = "stand-ins" ]; then
  derrick=${3:?run-play: this script needs the game with stand-ins}
fi
tests=$(cd "$(dirname "$0")" && pwd)
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT

header() { sed -n "s/^# $1: *//p" "$3" | head -n 1; }

run() { # run SCRIPT
  args=$(header args "" "$1")
  (cd "$tests" && "$derrick" --headless --script "$1" --settings "$settings" $args ${DERRICK_ARGS:-})
}

before=$(header before "" "$script")
if [ -n "$before" ]; then
  run "$tests/$before"
fi
want=$(header expect-status "" "$script")
status=0
run "$script" || status=$?
if [ "$status" -ne "${want:-0}" ]; then
  echo "run-play: $script ended with status $status, expected ${want:-0}" >&2
  exit 1
fi

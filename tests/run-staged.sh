#!/bin/sh
# Runs one play script twice, once with every scene change made at once and once with each
# made a piece at a time (as a page makes them), and checks that both runs wrote the same
# debug log: a staged scene change plays the same.
#   run-staged.sh DERRICK SCRIPT
set -eu
derrick=$1
script=$2
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=$(sed -n 's/^# args: *//p' "$script" | head -n 1)
run() { # run NAME [env...]
  name=$1
  shift
  mkdir "$work/settings-$name"
  (cd "$tests" && env "$@" "$derrick" --headless --script "$script" \
     --settings "$work/settings-$name" $args >"$work/log-$name" 2>"$work/err-$name")
}
run at-once
run staged DERRICK_STAGED_LOADS=1
if ! cmp -s "$work/log-at-once" "$work/log-staged"; then
  echo "run-staged: $script wrote another log with staged scene changes:" >&2
  diff "$work/log-at-once" "$work/log-staged" | head -n 20 >&2
  exit 1
fi

#!/bin/sh
# Runs one play script twice, each with a fresh settings folder, and checks that both runs
# wrote the same debug log: headless runs are deterministic.
#   run-twice.sh DERRICK SCRIPT
set -eu
derrick=$1
script=$2
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
args=$(sed -n 's/^# args: *//p' "$script" | head -n 1)
for run in 1 2; do
  mkdir "$work/settings$run"
  (cd "$tests" && "$derrick" --headless --script "$script" --settings "$work/settings$run" $args \
     >"$work/log$run" 2>/dev/null) || true
done
if ! cmp -s "$work/log1" "$work/log2"; then
  echo "run-twice: two runs of $script wrote different logs:" >&2
  diff "$work/log1" "$work/log2" | head -n 20 >&2
  exit 1
fi

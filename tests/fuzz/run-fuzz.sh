#!/bin/sh
# Fuzzes every target of seeds.txt with libFuzzer for SECONDS each, a few at a time, starting
# from its seeds and its kept corpus; what adds coverage is merged into corpus/TARGET, and an
# input that finds a fault is written to found/TARGET/ (the tests replay both). Ends with
# status 1 when any target found something.
#   run-fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -u
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
top=$(cd "$here/../.." && pwd)
jobs=${DERRICK_FUZZ_JOBS:-4}
logs="$build/fuzz-logs"
mkdir -p "$logs"

targets=$*
if [ -z "$targets" ]; then
  targets=$(sed -n 's/^\([a-z_]*\):.*/\1/p' "$here/seeds.txt")
fi

fuzz_one() { # fuzz_one TARGET
  t=$1
  seeds=""
  for folder in $(sed -n "s/^$t: *//p" "$here/seeds.txt"); do seeds="$seeds $top/$folder"; done
  work="$build/fuzz-corpus/$t"
  mkdir -p "$work" "$here/corpus/$t" "$here/found/$t"
  dict=""
  [ -f "$here/dicts/$t.dict" ] && dict="-dict=$here/dicts/$t.dict"
  # shellcheck disable=SC2086
  "$build/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$here/found/$t/" $dict \
    "$work" "$here/corpus/$t" $seeds >"$logs/$t.log" 2>&1
  status=$?
  # The kept corpus gains only the inputs that reach code its seeds and itself do not (edges,
  # not counts of them), so it stays small: the seeds and kept inputs go first into a folder
  # of their own, the run's inputs are merged into it, and what the merge added is kept.
  distil="$build/fuzz-distil/$t"
  rm -rf "$distil"
  mkdir -p "$distil"
  for folder in $seeds "$here/corpus/$t"; do
    find "$folder" -type f | while read -r f; do
      cp "$f" "$distil/base-$(printf '%s' "$f" | cksum | cut -d' ' -f1)"
    done
  done
  "$build/tests/fuzz/fuzz_$t" -merge=1 -use_counters=0 -timeout=10 -rss_limit_mb=2048 \
    "$distil" "$work" >"$logs/$t.merge.log" 2>&1
  find "$distil" -type f ! -name 'base-*' -exec cp {} "$here/corpus/$t/" \;
  echo "$status" >"$logs/$t.status"
}

running=0
for t in $targets; do
  if [ ! -x "$build/tests/fuzz/fuzz_$t" ]; then
    echo "fuzz: no target $t in $build" >&2
    exit 2
  fi
  fuzz_one "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait
    running=0
  fi
done
wait

found=0
for t in $targets; do
  log="$logs/$t.log"
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -n 1)
  kept=$(find "$here/corpus/$t" -type f | wc -l)
  status=$(cat "$logs/$t.status")
  if [ "$status" -eq 0 ]; then
    echo "fuzz: $t: ${runs:-?} runs in ${took:-?} s, nothing found; corpus $kept inputs"
  else
    found=1
    echo "fuzz: $t: FOUND a fault (status $status) after ${runs:-?} runs; see $log"
    grep -h -m 3 -E "ERROR|deadly|Test unit written" "$log" | sed 's/^/  | /'
  fi
done
exit "$found"

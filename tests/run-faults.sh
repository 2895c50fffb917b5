#!/bin/sh
# Runs a fault table: each row a command line of the game with the status it must end with
# and a part of what it must say on standard error.
#   run-faults.sh DERRICK TABLE
# Rows: STATUS | MESSAGE | ARGUMENTS (run in tests/, each with a fresh settings folder;
# arguments are split at spaces). Blank lines and lines starting with # are skipped.
set -u
derrick=$1
table=$2
tests=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
rows=0
while IFS='|' read -r want message args; do
  case "$want" in '' | \#*) continue ;; esac
  want=$(echo "$want" | tr -d ' ')
  message=$(echo "$message" | sed 's/^ *//; s/ *$//')
  rows=$((rows + 1))
  rm -rf "$work/settings"
  mkdir "$work/settings"
  # shellcheck disable=SC2086
  (cd "$tests" && "$derrick" $args --settings "$work/settings" >"$work/out" 2>"$work/err")
  status=$?
  if [ "$status" -ne "$want" ]; then
    echo "run-faults: [$args] ended with status $status, expected $want" >&2
    sed 's/^/  | /' "$work/err" | head -n 5 >&2
    failed=$((failed + 1))
  elif [ -n "$message" ] && ! grep -qF -- "$message" "$work/err"; then
    echo "run-faults: [$args] did not say: $message" >&2
    sed 's/^/  | /' "$work/err" | head -n 5 >&2
    failed=$((failed + 1))
  fi
done <"$table"
echo "run-faults: $rows rows, $failed failed"
[ "$failed" -eq 0 ]

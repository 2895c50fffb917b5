#!/bin/sh
# The real window started on a scene that has no layout: it must end with status 2 and
# name the missing layout on standard error.
#   run-window-fault.sh XVFB_RUN DERRICK ASSETS
set -u
xvfb=$1
derrick=$2
assets=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
# The X server's key file lives in our own folder: xvfb-run then makes no folder of its own,
# whose removal has been seen to fail now and then on a busy machine and turn the game's
# status into xvfb-run's 5.
SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 "$xvfb" -a -f "$work/Xauthority" "$derrick" \
  --assets "$assets" --scene 7 --quit-after 1 --settings "$work/settings" 2>"$work/err" ||
  status=$?
if [ "$status" -ne 2 ] || ! grep -q "layout refused: .*07-\*\.json: scene 7 has no layout file" "$work/err"; then
  echo "run-window-fault: expected status 2 and the refusal, got status $status:" >&2
  cat "$work/err" >&2
  exit 1
fi

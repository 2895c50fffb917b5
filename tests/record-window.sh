#!/bin/sh
# The real window recorded with --record, driven by xdotool through the X pointer (the
# window's own input path), then the recording replayed headless.
#   record-window.sh DERRICK session|cut|report        (under xvfb-run, a 1600x1200 screen)
# session: tap the land site, wait out the bar, drag the drill into its first hole, close the
#          window: the replay ends in the same scene with every object where the window had
#          it, and writes the same log.
# cut:     drag the drill, then kill -9: the recording replays up to its last whole line, and
#          a last line cut in half is left out.
# report:  F12 in the drilling scene: the recording ends there, and so does its replay, with
#          the report's screenshot.
# It never sleeps a fixed time and hopes: it waits for the window, and for the game's own
# lines in the recording (each input it sees, a wait line for each second of game time).
set -u
derrick=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
mode=$2
work=$(mktemp -d)
rec=$work/rec.play
pid=
trap '[ -n "$pid" ] && kill -9 "$pid" 2>/dev/null; rm -rf "$work"' EXIT

fail() {
  echo "record-window ($mode): $*" >&2
  for f in "$rec" "$work/window.err" "$work/replay.err"; do
    [ -f "$f" ] && { echo "--- $(basename "$f")" >&2; grep -v '^#= ' "$f" | tail -n 25 >&2; }
  done
  exit 1
}

# waited SECONDS TEST...: polls the test until it holds, while the game runs.
waited() {
  limit=$1
  shift
  start=$(date +%s)
  until "$@"; do
    [ -z "$pid" ] || kill -0 "$pid" 2>/dev/null || fail "the game ended while waiting for: $*"
    [ $(($(date +%s) - start)) -lt "$limit" ] || fail "waited $limit s for: $*"
    sleep 0.05
  done
}
count() { grep -c "^$1" "$rec"; }
more() { [ "$(count "$1")" -gt "$2" ]; }
# Game time so far in hundredths of a second, as far as the recording has written it.
played() { awk '/^wait /{s += $2} END {printf "%d", s * 100 + 0.5}' "$rec"; }
past() { [ "$(played)" -ge "$1" ]; }
# play SECONDS: lets that much more game time pass.
play() { waited 120 past $(($(played) + $1 * 100)); }

# The pointer, in pixels of the window (the 1200 x 800 scene frame, unscaled).
at() { xdotool mousemove --window "$wid" "$1" "$2"; }
press() {
  at "$1" "$2"
  n=$(count 'press at')
  xdotool mousedown 1
  waited 60 more 'press at' "$n"
}
move() {
  n=$(count 'move to')
  at "$1" "$2"
  waited 60 more 'move to' "$n"
}
release() {
  n=$(count 'release')
  xdotool mouseup 1
  waited 60 more 'release' "$n"
}
taps() { grep -c '^tap at\|^release' "$rec"; }
tapped() { [ "$(taps)" -gt "$1" ]; }
tap() {
  n=$(taps)
  at "$1" "$2"
  xdotool mousedown 1 mouseup 1
  waited 60 tapped "$n"
}
# The drill at rest in the drilling scene (its point at world -8.71 2.21, the camera at
# -4.8 3.2 showing 9.6 x 6.4), carried so its tip reaches the first hole (-8.17 0.8).
dragDrill() {
  press 111 524
  for p in "125 535" "140 547" "155 558" "165 570" "179 581"; do move $p; done
  release
}

launch() { # launch ARGS...: the game in the window, recording
  SDL_AUDIODRIVER=dummy "$derrick" --record "$rec" --settings "$work/settings" "$@" \
    >"$work/window.log" 2>"$work/window.err" &
  pid=$!
  wid=$(timeout 60 xdotool search --sync --onlyvisible --name '^Derrick' | head -n 1)
  [ -n "$wid" ] || fail "no game window came up"
  waited 60 grep -q '^#@ recording' "$rec"
}
ended() { # ended SIGNAL: stops the game and waits for it
  kill "-$1" "$pid"
  wait "$pid" 2>/dev/null
  status=$?
  pid=
  return $status
}
# replay SCRIPT [EXTRA LINES]: headless, in the work folder (screenshots land there).
replay() {
  script=$1
  shift
  if [ $# -gt 0 ] && [ -n "$(tail -c 1 "$script")" ]; then
    sed -i '$d' "$script"  # half a line: the replay leaves it out, and so does what follows
  fi
  for line in "$@"; do echo "$line" >>"$script"; done
  (cd "$work" && "$derrick" --headless --script "$script" --settings "$work/replay-settings" \
    >"$work/replay.log" 2>"$work/replay.err")
}

case "$mode" in
  session)
    launch --scene 1
    play 3  # the site's buttons have popped up
    tap 325 594
    waited 120 grep -q '^# scene 2' "$rec"
    play 2  # the drill has come down
    dragDrill
    play 1  # it drills
    ended TERM || fail "the window did not close cleanly"
    grep -q '^screenshot "rec-end.png"$' "$rec" || fail "the recording does not end with a screenshot"
    grep -q '^#= scene 2$' "$rec" || fail "the window did not reach the drilling scene"
    grep -q '^in else$' "$work/window.log" || fail "the bar never filled in the window"
    sed 's/^#= /expect /' "$rec" >"$work/checked.play"
    replay "$work/checked.play" 'expect hidden "pointer1"' ||
      fail "the replay did not reach the same scene and object positions"
    cmp -s "$work/window.log" "$work/replay.log" || {
      diff "$work/window.log" "$work/replay.log" | head -n 10 >&2
      fail "the replay wrote another log than the window"
    }
    [ -s "$work/rec-end.png" ] || fail "the replay wrote no screenshot"
    ;;
  cut)
    launch --scene 2
    play 2
    dragDrill
    play 1
    ended KILL
    grep -q '^screenshot' "$rec" && fail "a killed game finished its recording"
    cp "$rec" "$work/whole.play"
    replay "$work/whole.play" 'expect scene 2' 'expect hidden "pointer1"' ||
      fail "the killed recording does not replay up to its last line"
    # Cut in the middle of its last line, as a crash in a write could leave it.
    head -c -3 "$rec" >"$work/half.play"
    replay "$work/half.play" || fail "a recording with half a last line does not replay"
    grep -q 'the last line is incomplete' "$work/replay.err" ||
      fail "the replay did not say it left out the half line"
    ;;
  report)
    launch --scene 2
    play 1
    at 600 400
    xdotool windowfocus "$wid" key F12
    waited 60 grep -q '^screenshot "rec-report.png"$' "$rec"
    ended TERM || fail "the window did not close cleanly"
    [ "$(count screenshot)" -eq 1 ] || fail "the recording went on after the report"
    sed 's/^#= /expect /' "$rec" >"$work/checked.play"
    replay "$work/checked.play" || fail "the replay did not end where the report was made"
    [ -s "$work/rec-report.png" ] || fail "the replay wrote no report screenshot"
    ;;
  *)
    echo "usage: $0 DERRICK session|cut|report" >&2
    exit 64
    ;;
esac

#!/usr/bin/env bash
# Regenerates every sound of the game from scratch into assets/sounds/, and its README.
#
# Every clip is Ogg Vorbis, mono, 22050 Hz (the game reads a one-shot's length from the last
# page of its Ogg file, so the exact sample count matters and is kept). Everything is
# synthesised here with sox; the praise is spoken by Festival with its HTS voice of a
# young American woman (cmu_us_slt_arctic_hts), the most natural speech Debian packages.
# Needs Debian's sox, libsox-fmt-all, festival and festvox-us-slt-hts: installed when
# missing (with sudo when not run as root).
#
# A new sound: build it in work clips (gen, fx, mix and the helpers below), then write it out
# with oneshot (plays once) or loopout (loops), which also lists it in the README.
#
# The output is the same on every run: sox runs with -R, so its noise and dither repeat, and
# each use of noise takes a fresh stretch of one shared noise recording.
#
# Loops are made seamless in one of two ways: clips built from a steady bed (engines, drills,
# hiss) are rendered a little longer and their overhang is cross-faded into their start;
# clips built from events (strikes, bubbles, passing cars, the tune) are rendered once and
# whatever rings past the loop's end is folded back onto its start, as if the clip had been
# playing before. Steady tones in beds use frequencies that repeat exactly within the loop.
#
# Usage: tools/make-sounds.sh        (developer tool; the build does not run it)
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT="$ROOT/assets/sounds"
RATE=22050

PACKAGES="sox libsox-fmt-all festival festvox-us-slt-hts"
missing=""
for p in $PACKAGES; do
  dpkg -s "$p" >/dev/null 2>&1 || missing="$missing $p"
done
if [[ -n $missing ]]; then
  echo "make-sounds: installing$missing" >&2
  sudo_cmd=""
  [[ $(id -u) -eq 0 ]] || sudo_cmd=sudo
  $sudo_cmd apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq $missing >/dev/null
fi
for tool in sox soxi festival awk; do
  if ! command -v "$tool" >/dev/null; then
    echo "make-sounds: '$tool' is missing; install it with: apt-get install $PACKAGES" >&2
    exit 1
  fi
done
if ! sox -h | grep -q 'AUDIO FILE FORMATS:.* vorbis'; then
  echo "make-sounds: this sox cannot write Ogg Vorbis; install it with: apt-get install libsox-fmt-all" >&2
  exit 1
fi

# KEEP_WORK=1 keeps the work clips for a look; SOX_VERBOSE=2 shows sox's warnings (clipping).
W=$(mktemp -d)
if [[ -n ${KEEP_WORK:-} ]]; then
  echo "make-sounds: work clips kept in $W" >&2
else
  trap 'rm -rf "$W"' EXIT
fi
mkdir -p "$OUT"

# Vorbis quality of the shipped clips (sox -C; 0 to 10). At 4 a mono clip at 22050 Hz takes
# about 5 KB a second, a tenth of its WAV, and sounds the same on a phone's speaker.
QUALITY=4

# Work clips are mono 32-bit float, so nothing is rounded off on the way through many steps.
WF=(-r "$RATE" -c 1 -e floating-point -b 32)

sx() {
  [[ ${SOX_VERBOSE:-1} -lt 2 ]] || echo "+ sox $*" >&2
  sox -R -V"${SOX_VERBOSE:-1}" "$@"
}
calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }
samples() { awk -v t="$1" -v r="$RATE" 'BEGIN { printf "%d", t * r + 0.5 }'; }
length_of() { soxi -s "$W/$1.wav"; }

# sox works on whole numbers inside and clips at full scale even between effects, so every
# source starts 14 dB down; every clip is levelled when it is written out.
HEADROOM=0.2

# with_headroom ARGS...: the arguments of a synth effect chain, with the headroom put in just
# after the synth's own arguments (waves, frequencies), before the effects that follow it.
with_headroom() {
  local a synth=0 placed=0
  ARGS=()
  for a in "$@"; do
    if ((synth && !placed)) && [[ $a =~ ^[a-z]+$ ]] &&
      ! [[ $a =~ ^(sine|square|triangle|sawtooth|trapezium|exp|whitenoise|pinknoise|brownnoise|pluck)$ ]]; then
      ARGS+=(vol "$HEADROOM")
      placed=1
    fi
    [[ $a == synth ]] && synth=1
    ARGS+=("$a")
  done
  ((placed)) || ARGS+=(vol "$HEADROOM")
}

# gen OUT EFFECTS...: synthesise a work clip (synth is the first effect).
gen() {
  local o=$1
  shift
  with_headroom "$@"
  sx -r "$RATE" -c 1 -n "${WF[@]}" "$W/$o.wav" "${ARGS[@]}"
}

# gen3 OUT EFFECTS...: as gen with three synth channels, for tones built of partials;
# the effects must end the channels with a remix to one.
gen3() {
  local o=$1
  shift
  with_headroom "$@"
  sx -r "$RATE" -c 3 -n "${WF[@]}" "$W/$o.wav" "${ARGS[@]}"
}

# fx IN OUT EFFECTS...: pass a work clip through effects.
fx() {
  local i=$1 o=$2
  shift 2
  sx "$W/$i.wav" "${WF[@]}" "$W/$o.wav" "$@"
}

# mix OUT IN[@GAIN]...: sum work clips as they are (no automatic scaling); shorter ones are
# padded with silence.
mix() {
  local o=$1 c g
  shift
  local args=()
  for c in "$@"; do
    g=1
    if [[ $c == *@* ]]; then
      g=${c#*@}
      c=${c%@*}
    fi
    args+=(-v "$g" "$W/$c.wav")
  done
  if (($# == 1)); then
    sx "${args[@]}" "${WF[@]}" "$W/$o.wav"
  else
    sx -m "${args[@]}" "${WF[@]}" "$W/$o.wav"
  fi
}

# chain OUT IN...: work clips one after another.
chain() {
  local o=$1 c
  shift
  local args=()
  for c in "$@"; do args+=("$W/$c.wav"); done
  sx "${args[@]}" "${WF[@]}" "$W/$o.wav"
}

# at IN OUT SECONDS: the clip, starting SECONDS later.
at() { fx "$1" "$2" pad "$3"; }

# silence OUT SAMPLES
silence() { gen "$1" synth "$2s" sine 0 vol 0; }

# The shared noise recordings; noise() hands out consecutive stretches of them.
gen noise_white synth 240 whitenoise
gen noise_pink synth 240 pinknoise
# Brown noise wanders; without its lowest rumble it has no offset to drift on.
gen noise_brown synth 240 brownnoise highpass 25 highpass 25
NOISE_AT=0

# noise OUT TYPE SECONDS EFFECTS...: a stretch of noise (white, pink or brown) never used before.
noise() {
  local o=$1 t=$2 len=$3
  shift 3
  sx "$W/noise_$t.wav" "${WF[@]}" "$W/$o.wav" trim "$NOISE_AT" "$len" "$@"
  NOISE_AT=$(calc "$NOISE_AT + $len + 0.01")
}

# --- Building blocks of the effects -------------------------------------------------------

# tone OUT WAVE FREQ DECAY GAIN: a struck tone; it dies away exponentially, ~100 dB over DECAY s.
tone() { gen "$1" synth "$4" "$2" "$3" fade h 0.0015 fade l 0 "$4" "$4" vol "$5"; }

# ping OUT FREQ DECAY GAIN: a struck sine.
ping() { tone "$1" sine "$2" "$3" "$4"; }

# bell OUT FREQ DECAY GAIN: a small bell: the note with a quieter octave and twelfth.
bell() {
  local o=$1 f=$2 d=$3 g=$4
  ping "${o}_1" "$f" "$d" 1
  ping "${o}_2" "$(calc "$f * 2")" "$(calc "$d * 0.6")" 0.3
  ping "${o}_3" "$(calc "$f * 3")" "$(calc "$d * 0.35")" 0.1
  mix "$o" "${o}_1@$g" "${o}_2@$g" "${o}_3@$g"
}

# metal OUT FREQ DECAY GAIN: a small metal part ringing: the partials of a struck bar, the higher
# ones dying sooner (those above what the sample rate can hold are left out).
metal() {
  local o=$1 f=$2 d=$3 g=$4 k pf parts=()
  local ratios=(1 2.756 5.404 8.933) amps=(1 0.55 0.3 0.15) decays=(1 0.7 0.5 0.35)
  for k in 0 1 2 3; do
    pf=$(calc "$f * ${ratios[k]}")
    if awk "BEGIN { exit !($pf < 10000) }"; then
      ping "${o}_$k" "$pf" "$(calc "$d * ${decays[k]}")" "$(calc "${amps[k]} * $g")"
      parts+=("${o}_$k")
    fi
  done
  mix "$o" "${parts[@]}"
}

# thud OUT FROM TO DECAY GAIN: a knock whose pitch falls from FROM to TO Hz (sweeps are written
# FROM-TO: sox gets a falling sawtooth wrong when written FROM/TO).
thud() { gen "$1" synth "$4" sine "$2-$3" fade h 0.002 fade l 0 "$4" "$4" vol "$5"; }

# burst OUT TYPE SECONDS GAIN FILTERS...: a short hiss or knock of noise dying away over SECONDS.
burst() {
  local o=$1 t=$2 len=$3 g=$4
  shift 4
  noise "$o" "$t" "$len" "$@" fade h 0.001 fade l 0 "$len" "$len" vol "$g"
}

# --- Turning work clips into the game's clips ----------------------------------------------

NAMES=()
declare -A LOOPS DESCRIPTIONS

describe() {
  NAMES+=("$1")
  LOOPS[$1]=$2
  DESCRIPTIONS[$1]=$3
}

# oneshot WORK NAME PEAK_DB SECONDS DESCRIPTION: write a one-shot effect of exactly SECONDS, with
# no rumble below hearing, both ends smoothed to silence and its peak at PEAK_DB.
oneshot() {
  sx "$W/$1.wav" -r "$RATE" -c 1 -C "$QUALITY" "$OUT/$2.ogg" \
    vol 0.5 pad 0 "$4" trim 0 "$4" highpass 40 fade h 0.002 -0 0.01 gain -n "$3"
  describe "$2" no "$5"
}

# loudness FILE: the loudest 0.4 s of a clip in dB, weighted as the ear hears (the lows let
# go, the presence lifted). The trailing pad spares sox's windowed RMS a window that ends
# exactly at the clip's end (which it reports as silence).
loudness() { sox "$1" -n highpass 60 treble 4 1500 pad 0 0.013 stats -w 0.4 2>&1 | awk '/RMS Pk dB/ { print $4 }'; }

# praiseout WORK NAME LOUDNESS_DB SECONDS DESCRIPTION: write spoken praise of exactly SECONDS at
# a loudness of LOUDNESS_DB (see loudness), a limiter holding its peaks near -3 dBFS:
# levelled by loudness, not peak, so every phrase sounds as loud as the others whatever its
# sounds.
praiseout() {
  local g k
  g=$(awk -v l="$(loudness "$W/$1.wav")" -v t="$3" 'BEGIN { printf "%.2f", t - l }')
  # Levels rise by g up to the knee, which comes out at -3 dBFS, and no further.
  k=$(awk -v g="$g" 'BEGIN { k = -3 - g; printf "%.2f", (k > 0 ? 0 : k) }')
  sx "$W/$1.wav" -r "$RATE" -c 1 -C "$QUALITY" "$OUT/$2.ogg" \
    pad 0 "$4" trim 0 "$4" highpass 40 fade h 0.002 -0 0.01 \
    compand 0,0.08 "-90,-90,$k,$k,0,$k" "$g" 0 0.003
  describe "$2" no "$5"
}

# level_of WORK FIELD: a level in dB from sox's stats ("Pk" or "RMS").
level_of() { sox "$W/$1.wav" -n stats 2>&1 | awk -v f="$2" '$1 == f && $2 == "lev" { print $4 }'; }

# loopout WORK NAME RMS_DB DESCRIPTION: write a finished loop at an average level of RMS_DB, its
# peak kept at -4 dBFS at most; its ends are left as they are, because they join each other.
# Loops are levelled by their average, not their peak: they run for a long time under the voices
# and the music, and a dense engine sounds much louder than a sparse ratchet with the same peak.
loopout() {
  local g
  g=$(awk -v r="$(level_of "$1" RMS)" -v p="$(level_of "$1" Pk)" -v t="$3" \
    'BEGIN { g = t - r; if (p + g > -4) g = -4 - p; printf "%.2f", g }')
  sx "$W/$1.wav" -r "$RATE" -c 1 -C "$QUALITY" "$OUT/$2.ogg" gain "$g"
  describe "$2" yes "$4"
}

# PREROLL: filters and tremolos settle during it; bed sources are rendered this much longer.
PREROLL=0.3

# seamless SRC OUT LOOP XFADE: a loop of LOOP s from SRC (which has PREROLL + LOOP + XFADE s):
# the XFADE s after the loop's end are cross-faded into its first XFADE s.
seamless() {
  local s=$1 o=$2 L X
  L=$(samples "$3")
  X=$(samples "$4")
  fx "$s" "${o}_settled" trim "$PREROLL"
  fx "${o}_settled" "${o}_body" trim "${X}s" "$((L - X))s"
  fx "${o}_settled" "${o}_tail" trim "${L}s" "${X}s" fade h 0 "${X}s" "${X}s"
  fx "${o}_settled" "${o}_head" trim 0 "${X}s" fade h "${X}s"
  mix "${o}_seam" "${o}_tail" "${o}_head"
  chain "$o" "${o}_body" "${o}_seam"
}

# fold SRC OUT LOOP: a loop of LOOP s from a clip of events starting at 0: what rings past the
# loop's end (at most LOOP s of it) is added onto its start.
fold() {
  local s=$1 o=$2 L
  L=$(samples "$3")
  fx "$s" "${o}_padded" pad 0 "${L}s"
  fx "${o}_padded" "${o}_main" trim 0 "${L}s"
  if (($(length_of "${o}_padded") > L)); then
    fx "${o}_padded" "${o}_rest" trim "${L}s" "${L}s"
    mix "$o" "${o}_main" "${o}_rest"
  else
    fx "${o}_main" "$o"
  fi
}

# A bed source: PREROLL + loop + cross-fade long.
BED2=$(calc "$PREROLL + 2 + 0.25")
BED3=$(calc "$PREROLL + 3 + 0.4")

# --- Interface -------------------------------------------------------------------------------

ping click_a 1900 0.06 0.8
ping click_b 950 0.1 0.5
burst click_c white 0.012 0.6 bandpass 3500 1.5q
mix click click_a click_b click_c
oneshot click click -6 0.2 "button click: a soft wooden tick"

gen pop_a synth 0.25 sine 320-1300 fade h 0.002 fade l 0 0.25 0.25
gen pop_b synth 0.25 sine 640-2600 fade h 0.002 fade l 0 0.15 0.15 vol 0.25
burst pop_c white 0.01 0.3 lowpass 2000
mix pop pop_a pop_b pop_c
oneshot pop pop -4 0.25 "pop-in of a button or part: a rising bloop"

# --- Handling parts ----------------------------------------------------------------------

# Picking a part up: two quick rising notes.
tone down_a triangle 587.33 0.25 0.8
tone down_b triangle 880 0.35 0.7
at down_b down_b2 0.06
burst down_c white 0.008 0.3 bandpass 3000 1q
mix downsound down_a down_b2 down_c
oneshot downsound downsound -4 0.35 "a part is picked up: two quick rising notes"

# A nail pushed into its hole: a knock, a scrape and a small ring.
metal nf_m 2350 0.35 0.5
thud nf_t 260 150 0.12 0.9
burst nf_s white 0.06 0.4 bandpass 4500 1q
ping nf_p 1174.66 0.4 0.35
mix nailfix nf_m nf_t nf_s nf_p
oneshot nailfix nailfix -3 0.5 "a nail is set in its hole: knock, scrape and a small ring"

# strike OUT PITCH: one hammer blow on a nail.
strike() {
  local o=$1 k=$2
  metal "${o}_m" "$(calc "1600 * $k")" 0.3 0.45
  thud "${o}_t" "$(calc "240 * $k")" "$(calc "130 * $k")" 0.15 1
  burst "${o}_n" white 0.015 0.5 bandpass 2500 1q
  mix "$o" "${o}_m" "${o}_t" "${o}_n"
}
# The hammer swings once every 0.4 s.
strike hs1 1.0
strike hs2 0.97
strike hs3 1.03
at hs2 hs2d 0.4
at hs3 hs3d 0.8
mix hammer hs1 hs2d hs3d
fold hammer hammer_loop 1.2
loopout hammer_loop hammersound -20 "hammering a nail: three blows, one per swing of the hammer"

# The wrench's ratchet: a run of clicks while it turns (0.2 s), quiet on the way back (0.2 s).
CLICK=$(samples 0.2)
CLICK=$((CLICK / 6))
wrench_parts=()
for k in 1 2 3 4 5 6; do
  burst wr_n$k white 0.012 0.7 bandpass 3200 2q
  ping wr_p$k "$(calc "2500 + 60 * $k")" 0.04 0.5
  mix wr_c$k wr_n$k wr_p$k
  fx wr_c$k wr_click$k pad 0 "${CLICK}s" trim 0 "${CLICK}s"
  wrench_parts+=("wr_click$k")
done
silence wr_rest $((CLICK * 6))
chain wrench_turn "${wrench_parts[@]}" wr_rest
chain wrench_loop wrench_turn wrench_turn wrench_turn
loopout wrench_loop wrenchsound -20 "the wrench tightening a bolt: ratchet clicks, three turns"

# --- Machines (seamless beds) --------------------------------------------------------------

# Crane and trucks: a diesel engine at idle, firing about 15 times a second.
gen cr_a synth "$BED2" square 46 lowpass 1200 tremolo 15.5 70 vol 0.35
gen cr_b synth "$BED2" sawtooth 92 lowpass 1500 tremolo 15.5 60 vol 0.25
noise cr_c brown "$BED2" lowpass 400 tremolo 15.5 50 vol 0.6
noise cr_d pink "$BED2" bandpass 650 1q tremolo 15.5 90 vol 0.9
noise cr_e white "$BED2" bandpass 1400 1.5q tremolo 31 80 vol 0.12
mix crane_full cr_a cr_b cr_c cr_d cr_e
# Below about 100 Hz phones and tablets play nothing; leaving it out keeps the chug audible.
fx crane_full crane highpass 100
seamless crane crane_loop 2 0.25
loopout crane_loop cranesound -20 "engine of the crane and trucks: a diesel chugging at idle"

# The hand drill boring holes: motor whine and wood grinding.
gen dr_a synth "$BED2" sawtooth 210 lowpass 2500 tremolo 12 25 vol 0.35
gen dr_b synth "$BED2" square 420 lowpass 1800 vol 0.12
noise dr_c white "$BED2" bandpass 1800 0.8q tremolo 23.5 60 vol 0.6
noise dr_d pink "$BED2" bandpass 3500 1q tremolo 7 40 vol 0.3
mix drill dr_a dr_b dr_c dr_d
seamless drill drill_loop 2 0.25
loopout drill_loop drilling -20 "the hand drill: motor whine and grinding"

# The big rig drilling into the ground: low rumble and crunching rock.
gen d1_a synth "$BED2" sawtooth 55 lowpass 1200 tremolo 9 40 vol 0.45
gen d1_b synth "$BED2" square 110 lowpass 1000 tremolo 4.5 30 vol 0.2
noise d1_c brown "$BED2" lowpass 600 tremolo 13.5 70 vol 0.7
noise d1_d white "$BED2" bandpass 900 1.2q tremolo 18 60 vol 0.6
noise d1_e pink "$BED2" bandpass 1800 1q tremolo 13.5 80 vol 0.4
mix drill1_full d1_a d1_b d1_c d1_d d1_e
fx drill1_full drill1 highpass 100
seamless drill1 drill1_loop 2 0.25
loopout drill1_loop drilling1 -20 "the big drilling rig boring into the ground: deep rumble and crunch"

# The small drill pin: a higher whine with a fast chatter.
gen d2_a synth "$BED2" sawtooth 330 lowpass 3500 tremolo 16 20 vol 0.3
gen d2_b synth "$BED2" sine 990 vol 0.08
noise d2_c white "$BED2" bandpass 2800 1q tremolo 31 70 vol 0.5
noise d2_d brown "$BED2" lowpass 500 tremolo 8 50 vol 0.6
mix drill2 d2_a d2_b d2_c d2_d
seamless drill2 drill2_loop 2 0.25
loopout drill2_loop drilling2 -20 "the small drill pin: high whine and chatter"

# The boat: a slow putt-putt engine over the wash of the sea.
gen sh_a synth "$BED2" square 38 lowpass 900 tremolo 6.5 85 vol 0.4
gen sh_b synth "$BED2" sawtooth 76 lowpass 1200 tremolo 6.5 80 vol 0.25
noise sh_c brown "$BED2" lowpass 500 tremolo 6.5 60 vol 0.5
noise sh_d pink "$BED2" bandpass 500 1q tremolo 6.5 90 vol 0.8
noise sh_e pink "$BED2" bandpass 1200 0.7q tremolo 0.5 50 vol 0.5
mix ship_full sh_a sh_b sh_c sh_d sh_e
fx ship_full ship highpass 100
seamless ship ship_loop 2 0.25
loopout ship_loop shipsound -20 "the boat's engine: slow putt-putt over the sea's wash"

# --- Liquids -------------------------------------------------------------------------------

# bubbles OUT LOOP SWEEP_FROM SWEEP_TO SECONDS GAIN "TIME:PITCH...": bubbles rising in pitch,
# folded into a loop.
bubbles() {
  local o=$1 loop=$2 from=$3 to=$4 len=$5 g=$6 ev t p parts=() i=0
  for ev in $7; do
    t=${ev%%:*}
    p=${ev#*:}
    gen "${o}_b$i" synth "$len" sine "$(calc "$from * $p")-$(calc "$to * $p")" \
      fade h 0.003 fade l 0 "$len" "$len" vol "$g"
    at "${o}_b$i" "${o}_d$i" "$t"
    parts+=("${o}_d$i")
    i=$((i + 1))
  done
  mix "${o}_all" "${parts[@]}"
  fold "${o}_all" "$o" "$loop"
}

# Oil and water pouring: a splashing stream with bubbles.
noise wa_a pink "$BED2" bandpass 1100 1.2q tremolo 9.5 35 vol 0.8
noise wa_b white "$BED2" bandpass 3000 1.5q tremolo 14.5 40 vol 0.25
mix water_bed_src wa_a wa_b
seamless water_bed_src water_bed 2 0.25
bubbles water_bubbles 2 500 1100 0.06 1.2 \
  "0.05:1.2 0.23:1.7 0.37:1.05 0.52:2 0.70:1.35 0.88:1.8 1.04:1.1 1.21:2.2 1.37:1.5 1.55:1.3 1.72:1.9 1.90:1.6"
mix water_loop water_bed water_bubbles
loopout water_loop water -21 "oil or water pouring: a splashing stream with bubbles"

# Cement pouring from the mixer: a thick slurry with slow gloops and the drum's rumble.
noise ce_a brown "$BED2" lowpass 500 tremolo 3 60 vol 0.6
noise ce_b pink "$BED2" bandpass 700 1q tremolo 5.5 50 vol 0.9
noise ce_d pink "$BED2" bandpass 1500 1.5q tremolo 3 70 vol 0.3
gen ce_c synth "$BED2" sawtooth 58 lowpass 900 tremolo 1 30 vol 0.25
mix cement_bed_full ce_a ce_b ce_c ce_d
fx cement_bed_full cement_bed_src highpass 100
seamless cement_bed_src cement_bed 2 0.25
bubbles cement_gloops 2 180 420 0.14 0.6 "0.1:1 0.45:1.3 0.8:0.9 1.2:1.2 1.5:1.05 1.8:1.4"
mix cement_loop cement_bed cement_gloops
loopout cement_loop cementsound -21 "cement pouring: thick slurry, gloops and the mixer's rumble"

# Steam let out of the well: a hiss that swells and fades.
noise st_a white 2.4 highpass 2500 lowpass 9000 fade h 0.06 -0 1.4 tremolo 4 25 vol 0.6
noise st_b pink 2.4 bandpass 1200 1q fade h 0.1 -0 1.2 vol 0.4
mix steam st_a st_b
oneshot steam steam -8 2.4 "steam let out: a hiss that swells and fades"

# --- Road ----------------------------------------------------------------------------------

# Town traffic: the hum of a road with two cars passing by.
noise tr_a brown "$BED3" lowpass 350 vol 0.5
noise tr_b pink "$BED3" bandpass 800 0.5q vol 0.5
mix traffic_bed_full tr_a tr_b
fx traffic_bed_full traffic_bed_src highpass 100
seamless traffic_bed_src traffic_bed 3 0.4
# car OUT SECONDS ENGINE_FROM ENGINE_TO GAIN: a car passing: its engine drops in pitch as it goes.
car() {
  local o=$1 len=$2 g=$5 swell
  swell=$(calc "$len * 0.45")
  noise "${o}_n" pink "$len" bandpass 1000 0.8q vol 1
  gen "${o}_e" synth "$len" sawtooth "$3-$4" lowpass 1500 vol 0.3
  mix "${o}_m" "${o}_n" "${o}_e"
  fx "${o}_m" "$o" fade t "$swell" -0 "$swell" vol "$g"
}
car car1 2.2 120 95 1
car car2 2.4 150 118 0.7
at car2 car2d 1.6
mix cars car1 car2d
fold cars cars_loop 3
mix traffic_loop traffic_bed cars_loop
loopout traffic_loop traffic -23 "town traffic: road hum with two cars passing"

# A car bumps into something: a soft cartoon bonk, a muffled crunch and a few tinkles.
thud cc_t 150 55 0.5 1
burst cc_n brown 0.35 1.2 lowpass 1200
burst cc_m pink 0.25 0.5 bandpass 2500 1q
at cc_m cc_md 0.02
gen cc_w synth 0.5 sine 520-260 tremolo 12 60 fade h 0.01 -0 0.3 vol 0.25
at cc_w cc_wd 0.1
metal cc_x1 1900 0.35 0.25
metal cc_x2 2500 0.3 0.2
metal cc_x3 1500 0.4 0.18
metal cc_x4 3100 0.25 0.12
at cc_x1 cc_x1d 0.12
at cc_x2 cc_x2d 0.27
at cc_x3 cc_x3d 0.45
at cc_x4 cc_x4d 0.62
mix carcrash_raw cc_t cc_n cc_md cc_wd cc_x1d cc_x2d cc_x3d cc_x4d
fx carcrash_raw carcrash lowpass 6000
oneshot carcrash carcrash -3 1.4 "a car bumps: soft bonk, muffled crunch and tinkles"

# The boat bumps a rock: a hollow bonk of the hull and a splash.
thud re_t 120 60 0.6 1
thud re_t2 240 120 0.35 0.4
burst re_k brown 0.15 0.8 lowpass 900
noise re_s white 0.7 bandpass 2200 0.6q fade h 0.04 -0 0.6 vol 0.35
at re_s re_sd 0.04
mix retro re_t re_t2 re_k re_sd
oneshot retro retro -3 1.1 "the boat bumps a rock: hollow bonk and a splash"

# --- Rewards and results -------------------------------------------------------------------

# Task done: a rising arpeggio of bells and a sprinkle of sparkles.
jingle=()
i=0
for ev in 0:523.25:2.0 0.08:659.26:2.0 0.16:783.99:2.2 0.24:1046.5:2.6 0.32:1318.51:3.0; do
  IFS=: read -r t f d <<<"$ev"
  bell et_n$i "$f" "$d" 0.6
  at et_n$i et_nd$i "$t"
  jingle+=("et_nd$i")
  i=$((i + 1))
done
bell et_top 1567.98 3.0 0.35
at et_top et_topd 0.32
jingle+=(et_topd)
for ev in 0.40:2637:0.2 0.50:3136:0.18 0.58:4186:0.15 0.70:3520:0.15 0.82:5274:0.12 0.95:3951:0.12 1.10:4699:0.1; do
  IFS=: read -r t f g <<<"$ev"
  ping et_s$i "$f" 0.25 "$g"
  at et_s$i et_sd$i "$t"
  jingle+=("et_sd$i")
  i=$((i + 1))
done
mix endtask_ringing "${jingle[@]}"
fx endtask_ringing endtask fade h 0 1.8 0.6
oneshot endtask endtask -3 1.8 "task done: rising bell arpeggio with sparkles"

# The run failed: a gentle falling "try again" of four soft notes, the last one wobbling.
# fail_note OUT FREQ SECONDS RELEASE: a soft reedy note.
fail_note() {
  gen3 "$1" synth "$3" triangle "$2" sine "$(calc "$2 * 2")" sine 0 remix 1v0.7,2v0.2 \
    fade h 0.015 fade l 0 2.2 2.2 fade h 0 -0 "$4" lowpass 1800
}
fail_note lf_1 392 0.32 0.12
fail_note lf_2 369.99 0.32 0.12
fail_note lf_3 349.23 0.32 0.12
fail_note lf_4raw 329.63 1.0 0.6
fx lf_4raw lf_4 tremolo 5 30
at lf_2 lf_2d 0.3
at lf_3 lf_3d 0.6
at lf_4 lf_4d 0.9
mix levelfail lf_1 lf_2d lf_3d lf_4d
oneshot levelfail levelfail -6 1.9 "the run failed: a gentle falling four-note try again"

# Bursts of success (a valve turned, a switch flipped, a bolt done).
bell h1_b 1567.98 0.9 0.6
bell h1_c 2093 0.9 0.4
at h1_c h1_cd 0.05
gen h1_p synth 0.08 sine 400-900 fade h 0.002 fade l 0 0.08 0.08 vol 0.6
mix hit1 h1_b h1_cd h1_p
oneshot hit1 hit1 -3 0.7 "small success: a pop and a bright chime"

thud h2_t 220 100 0.2 1
burst h2_n white 0.02 0.4 bandpass 1800 1q
bell h2_b 1318.51 0.8 0.5
at h2_b h2_bd 0.02
mix hit2 h2_t h2_n h2_bd
oneshot hit2 hit2 -3 0.7 "something clicks into place: a clunk and a ding"

bell h3_a 1760 0.6 0.5
bell h3_b 2349.32 0.8 0.5
at h3_b h3_bd 0.09
thud h3_t 180 90 0.15 0.6
mix hit3 h3_a h3_bd h3_t
oneshot hit3 hit3 -3 0.8 "a bolt is done: a soft thump and two rising dings"

# --- Parts snapping into place: eight different knocks ---------------------------------------

metal r1_m 420 0.35 1
burst r1_n white 0.02 0.6 bandpass 2000 1q
mix random1 r1_m r1_n
oneshot random1 random1 -3 0.4 "a part snaps in: metal clank"

thud r2_t 300 180 0.12 1
ping r2_p 900 0.05 0.4
burst r2_n white 0.015 0.5 lowpass 2500
mix random2 r2_t r2_p r2_n
oneshot random2 random2 -3 0.25 "a part snaps in: wooden knock"

thud r3_t 180 90 0.25 1
burst r3_n pink 0.04 0.8 bandpass 800 1q
mix random3 r3_t r3_n
oneshot random3 random3 -3 0.35 "a part snaps in: heavy thunk"

burst r4_n white 0.008 0.7 highpass 3000
ping r4_a 3200 0.04 0.5
ping r4_b 1600 0.08 0.5
mix random4 r4_n r4_a r4_b
oneshot random4 random4 -3 0.2 "a part snaps in: sharp snap"

ping r5_a 660 0.5 0.5
ping r5_b 667 0.5 0.4
metal r5_m 1320 0.4 0.4
mix random5 r5_a r5_b r5_m
oneshot random5 random5 -3 0.55 "a part snaps in: pipe clang"

burst r6_n1 white 0.006 0.6 bandpass 2500 1q
ping r6_p1 1200 0.03 0.5
burst r6_n2 white 0.006 0.5 bandpass 2800 1q
ping r6_p2 1400 0.03 0.45
mix r6_a r6_n1 r6_p1
mix r6_b r6_n2 r6_p2
at r6_b r6_bd 0.06
mix random6 r6_a r6_bd
oneshot random6 random6 -3 0.2 "a part snaps in: plastic click-clack"

thud r7_t 200 110 0.2 1
metal r7_m 1250 0.2 0.4
burst r7_n white 0.02 0.4 bandpass 1000 1q
mix random7 r7_t r7_m r7_n
oneshot random7 random7 -3 0.3 "a part snaps in: bolt clunk"

thud r8_t 160 80 0.15 1
ping r8_p 2093 0.3 0.35
at r8_p r8_pd 0.05
mix random8 r8_t r8_pd
oneshot random8 random8 -3 0.4 "a part snaps in: latch chunk and ting"

# --- Spoken praise -------------------------------------------------------------------------

# A bright, warm young woman's voice, as a children's presenter cheers: Festival's HTS voice,
# lifted three to five semitones (a little brighter and younger; the lift moves from phrase
# to phrase so the praise does not sound canned), a touch quicker, brightened a little and
# given a touch of room. A gentle compressor and its level make it the loudest thing in the
# game (checked below).
i=1
for line in "Great job!|400" "Well done!|350" "Awesome!|450" "You did it!|400" "Super!|500" \
  "Fantastic!|400" "Nice work!|350" "Excellent!|450"; do
  text=${line%|*}
  lift=${line#*|}
  # The words are the script's own; Festival reads them from a file of its own language.
  cat >"$W/voice$i.scm" <<SCHEME
(voice_cmu_us_slt_arctic_hts)
(set! hts_engine_params (append hts_engine_params (list (list "-r" 1.08))))
(utt.save.wave (utt.synth (Utterance Text "$text")) "$W/voice${i}_raw.wav" 'riff)
SCHEME
  festival -b "$W/voice$i.scm"
  # Trim the silence around the words, lift and brighten them, add a touch of room.
  fx voice${i}_raw voice${i}_lifted \
    silence 1 0.01 -45d reverse silence 1 0.01 -45d reverse fade h 0.012 \
    pitch "$lift" highpass 110 equalizer 2800 1.2q 2 pad 0.02 0.25 reverb 15 50 30 100 0 -8
  fx voice${i}_lifted voice$i compand 0.002,0.12 -60,-60,-40,-26,-20,-13,0,-9 -3 -90 0.004
  len=$(awk -v n="$(length_of voice$i)" -v r="$RATE" 'BEGIN { printf "%.3f", n / r }')
  praiseout voice$i voice$i -14 "$len" "spoken praise: \"$text\""
  i=$((i + 1))
done

# --- The offshore survey ----------------------------------------------------------------------

# The survey's sonar: a round ping that sinks a little in pitch, with a faint echo from the
# sea bed.
gen so_p synth 0.9 sine 1480-1380 fade h 0.004 fade l 0 0.9 0.9 vol 1
ping so_h 2960 0.3 0.15
mix so_ping so_p so_h
fx so_ping so_echo vol 0.35 lowpass 1800
at so_echo so_echod 0.28
mix sonar so_ping so_echod
oneshot sonar sonar -8 1.2 "the survey's sonar: a round ping with a faint echo"

# --- Music -----------------------------------------------------------------------------------

# A gentle tune in C major at 112 beats a minute, 16 bars: A (C F G C), A' (C F G G),
# B (Am F C G), A'' (C F G C). Scores are "NOTE:EIGHTHS" with r for a rest and + joining chord
# notes; note starts are computed in whole samples so the parts stay together.
BPM=112
eighth_start() { echo $(((($1 * RATE * 30) + BPM / 2) / BPM)); }

# freq NOTE: the frequency of a note name such as C5, F#4 or Bb3.
freq() {
  awk -v n="$1" 'BEGIN {
    s = index("C-D-EF-G-A-B", substr(n, 1, 1)) - 1; rest = substr(n, 2)
    if (substr(rest, 1, 1) == "#") { s++; rest = substr(rest, 2) }
    else if (substr(rest, 1, 1) == "b") { s--; rest = substr(rest, 2) }
    printf "%.3f", 440 * 2 ^ ((12 * (rest + 1) + s - 69) / 12) }'
}

# Instruments: TIMBRE OUT NOTES SAMPLES renders the note(s) for exactly SAMPLES.
# Lead: a soft mallet with a little octave shimmer, ringing down about 40 dB a second.
t_lead() {
  local f
  f=$(freq "$2")
  gen3 "$1" synth 2.5 sine "$f" sine "$(calc "$f * 2")" sine "$(calc "$f * 4")" \
    remix 1v0.8,2v0.15,3v0.05 fade h 0.008 fade l 0 2.5 2.5 trim 0 "$3s" fade h 0 -0 0.04
}
# Bass: a round triangle with its octave, so small speakers still carry it.
t_bass() {
  local f
  f=$(freq "$2")
  gen3 "$1" synth 3 triangle "$f" sine "$(calc "$f * 2")" sine 0 remix 1v0.7,2v0.3 \
    fade h 0.01 fade l 0 3 3 lowpass 900 trim 0 "$3s" fade h 0 -0 0.05
}
# Pluck: a plucked string, short (sox plucks only at 44.1 kHz and up).
t_pluck() {
  with_headroom synth 1.2 pluck "$(freq "$2")" fade l 0 1.2 1.2
  sx -r 44100 -c 1 -n "${WF[@]}" "$W/$1_hi.wav" "${ARGS[@]}"
  fx "$1_hi" "$1" trim 0 "$3s" fade h 0 -0 0.03
}
# Pad: the chord, soft triangles swelling in and out.
t_pad() {
  local n1 n2 n3
  IFS=+ read -r n1 n2 n3 <<<"$2"
  gen3 "$1" synth "$3s" triangle "$(freq "$n1")" triangle "$(freq "$n2")" triangle "$(freq "$n3")" \
    remix 1v0.33,2v0.33,3v0.33 lowpass 1500 fade h 0.35 -0 0.45
}
# Shaker: a light tick of hiss.
t_shaker() {
  local len
  len=$(calc "$3 / $RATE")
  noise "$1" white "$len" highpass 5000 fade h 0.003 fade l 0 0.09 0.09 pad 0 "$len" trim 0 "$3s"
}

# track OUT TIMBRE "SCORE": one instrument's part, its notes one after another.
track() {
  local o=$1 timbre=$2 pos=0 i=0 parts=() ev note len a b
  for ev in $3; do
    note=${ev%%:*}
    len=${ev#*:}
    a=$(eighth_start "$pos")
    b=$(eighth_start $((pos + len)))
    if [[ $note == r ]]; then
      silence "${o}_$i" $((b - a))
    else
      "$timbre" "${o}_$i" "$note" $((b - a))
    fi
    parts+=("${o}_$i")
    pos=$((pos + len))
    i=$((i + 1))
  done
  chain "$o" "${parts[@]}"
}

LEAD="E5:2 G5:2 E5:2 C5:2  F5:2 A5:2 G5:4  D5:2 G5:2 F5:1 E5:1 D5:2  E5:4 C5:4
      E5:2 G5:2 C6:2 G5:2  A5:2 F5:2 A5:2 C6:2  B5:2 G5:2 D5:2 F5:2  E5:2 D5:2 B4:4
      C5:2 E5:2 A5:3 G5:1  F5:2 A5:2 C6:4  G5:2 E5:2 C5:2 E5:2  D5:2 E5:1 F5:1 G5:4
      E5:2 G5:2 E5:2 C5:2  F5:2 A5:2 G5:2 F5:2  E5:2 D5:2 G5:2 B4:2  C5:6 r:2"
CHORDS="C F G C C F G G Am F C G C F G C"

# chord NAME: root, fifth below and triad of a chord, as "ROOT FIFTH TRIAD".
chord() {
  case $1 in
    C) echo "C3 G2 C4+E4+G4" ;;
    F) echo "F2 C3 C4+F4+A4" ;;
    G) echo "G2 D3 B3+D4+G4" ;;
    Am) echo "A2 E3 C4+E4+A4" ;;
  esac
}

BASS="" PAD="" PLUCK="" SHAKER=""
bar=0
for c in $CHORDS; do
  read -r root fifth triad <<<"$(chord "$c")"
  BASS+=" $root:4 $fifth:4"
  PAD+=" $triad:8"
  IFS=+ read -r t1 t2 t3 <<<"$triad"
  if ((bar >= 4)); then
    # From the second phrase on, a plucked arpeggio and a shaker on the off-beats.
    PLUCK+=" $t1:1 $t2:1 $t3:1 $t2:1 $t1:1 $t2:1 $t3:1 $t2:1"
    SHAKER+=" r:1 s:1 r:1 s:1 r:1 s:1 r:1 s:1"
  else
    PLUCK+=" r:8"
    SHAKER+=" r:8"
  fi
  bar=$((bar + 1))
done

track lead t_lead "$LEAD"
track bass t_bass "$BASS"
track pad t_pad "$PAD"
track pluck t_pluck "$PLUCK"
track shaker t_shaker "$SHAKER"

mix music_dry lead@1 bass@0.5 pad@0.22 pluck@0.3 shaker@0.1
fx music_dry music_wet pad 0 3 reverb 35 50 60 100 10 -4
fold music_wet music_loop "$(calc "$(eighth_start 128) / $RATE")"
fx music_loop music_exact trim 0 "$(eighth_start 128)s"
sx "$W/music_exact.wav" -C "$QUALITY" "$OUT/BgSound.ogg" gain -n -12
describe BgSound yes "background music: a gentle tune of mallet, bass, pad, plucks and shaker"

# The crane's arm lowered and raised: a hydraulic pump's whine over a soft hiss.
gen arm_a synth "$BED2" sawtooth 150 lowpass 1400 tremolo 6 15 vol 0.3
gen arm_b synth "$BED2" sine 450 tremolo 3 30 vol 0.12
gen arm_c synth "$BED2" square 75 lowpass 500 tremolo 12 40 vol 0.2
noise arm_d pink "$BED2" bandpass 2400 1q vol 0.25
mix arm_full arm_a arm_b arm_c arm_d
fx arm_full arm highpass 100
seamless arm arm_loop 2 0.25
loopout arm_loop armsound -22 "the crane's arm moving: a hydraulic pump's whine and hiss"

# --- Answers and payoffs ------------------------------------------------------------------

# A touch on something whose turn has not come: two soft falling notes, a gentle "not yet",
# quieter than any click.
gen ny_a synth 0.24 triangle 523.25 fade h 0.02 0.24 0.18 vol 0.6
gen ny_b synth 0.3 triangle 392 fade h 0.02 0.3 0.24 vol 0.55
at ny_b ny_b2 0.13
mix ny_raw ny_a ny_b2
fx ny_raw notyet lowpass 2200
oneshot notyet notyet -10 0.45 "a touch before its turn: two soft falling notes, not yet"

# The pump jack at work, a stroke a second: its motor hums (whole cycles in the loop, its
# swell too) under a creak of the beam at the top of each stroke and a soft thump of the rod
# at the bottom.
gen pj_hum synth 2 triangle 110 lowpass 700 tremolo 1 35 vol 0.4
gen pj_creak synth 0.3 sine 650-980 tremolo 28 60 fade h 0.03 0.3 0.2 vol 0.22
thud pj_thump 200 95 0.22 0.6
at pj_creak pj_creak2 1
at pj_thump pj_thump1 0.5
at pj_thump pj_thump2 1.5
mix pj_events pj_creak pj_creak2 pj_thump1 pj_thump2
fold pj_events pj_events_loop 2
mix pj_loop pj_hum pj_events_loop
loopout pj_loop pumpjack -24 "the pump jack at work: motor hum, a creak and a thump each stroke"

# The loaded tanker ship sails off: a deep, friendly horn of two notes a fifth apart.
gen horn_a synth 1.4 sawtooth 196 lowpass 900 fade h 0.12 1.4 0.4 vol 0.5
gen horn_b synth 1.4 sawtooth 293.66 lowpass 900 fade h 0.12 1.4 0.4 vol 0.32
mix horn_raw horn_a horn_b
oneshot horn_raw horn -8 1.4 "the loaded tanker ship sails off: a deep, friendly horn"

# --- Check and describe -------------------------------------------------------------------

# The praise is the loudest thing in the game: the loudest 0.4 s of every other clip (see
# loudness) lies a decibel or more below the quietest praise.
quietest_praise=0
for name in "${NAMES[@]}"; do
  [[ $name == voice* ]] || continue
  l=$(loudness "$OUT/$name.ogg")
  quietest_praise=$(awk -v a="$quietest_praise" -v b="$l" 'BEGIN { print (b < a ? b : a) }')
done
for name in "${NAMES[@]}"; do
  [[ $name == voice* ]] && continue
  l=$(loudness "$OUT/$name.ogg")
  if awk -v l="$l" -v q="$quietest_praise" 'BEGIN { exit !(l > q - 1) }'; then
    echo "make-sounds: $name.ogg is as loud as the praise ($l dB against $quietest_praise dB)" >&2
    exit 1
  fi
done

{
  cat <<'README'
# Sounds

Made by tools/make-sounds.sh (sox, and Festival's HTS voice for the praise); run it again
to remake them all.
Every clip is Ogg Vorbis, mono, 22050 Hz. Loops are seamless and meant to be played
repeating; the others play once. The music (BgSound) is streamed from its file while it
plays; effects and voices are decoded once, when first played.

## Adding a sound

1. In tools/make-sounds.sh, build the clip from work clips: `gen` (a sox synth chain),
   `tone`, `ping`, `bell`, `metal`, `thud`, `burst` and `noise` make pieces; `fx` passes
   one through sox effects, `at` delays it, `mix` sums pieces and `chain` joins them.
2. Write it out in the section it belongs to: `oneshot WORK NAME PEAK_DB SECONDS "what"`
   for a clip that plays once, or `seamless` / `fold` and then
   `loopout WORK NAME RMS_DB "what"` for a loop. Either writes assets/sounds/NAME.ogg and
   lists it below.
3. Run tools/make-sounds.sh (it remakes every clip and this file; the same script makes
   the same files) and commit the new .ogg with the script and this README.
4. A layout plays it by name: `{"type": "SoundSource", "clip": "NAME"}`; a script plays a
   one-shot with `playOneShot("NAME")`.

## The clips

README
  echo "| file | what it is | loops | length |"
  echo "|---|---|---|---|"
  for name in "${NAMES[@]}"; do
    file=$name.ogg
    rm -f "$OUT/$name.wav"  # the form sounds were shipped in before
    seconds=$(soxi -D "$OUT/$file")
    if [[ $(soxi -r "$OUT/$file") != "$RATE" || $(soxi -c "$OUT/$file") != 1 ]]; then
      echo "make-sounds: $file is not mono at $RATE Hz" >&2
      exit 1
    fi
    peak=$(sox "$OUT/$file" -n stats 2>&1 | awk '/Pk lev dB/ { print $4 }')
    if awk "BEGIN { exit !($peak < -40 || $peak > -1) }"; then
      echo "make-sounds: $file peaks at $peak dBFS: silent or clipped" >&2
      exit 1
    fi
    printf '| %s | %s | %s | %.2f s |\n' "$file" "${DESCRIPTIONS[$name]}" "${LOOPS[$name]}" "$seconds"
  done
} >"$W/README.md"
mv "$W/README.md" "$OUT/README.md"
echo "make-sounds: wrote ${#NAMES[@]} clips to $OUT"

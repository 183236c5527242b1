#!/bin/sh
# The game's five sound effects, synthesised with sox into 16-bit mono PCM
# WAV at 22050 Hz.  Usage: sfx.sh OUTDIR   (SOX may name the sox program)
# -R keeps the noise generators seeded the same, so every build is identical.
set -eu
out=${1:?usage: sfx.sh OUTDIR}
sox=${SOX:-sox}
mkdir -p "$out"
wav="-r 22050 -b 16 -c 1 -e signed-integer"
# One tone as a sox pipe for the next sox to read: tone SECONDS SYNTH-ARGS...
tone() { len=$1; shift; echo "|$sox -R -r 22050 -c 1 -n -p synth $len $*"; }
# Silence of the given length, between notes.
rest() { tone "$1" sine 1 vol 0; }
# The end of every recipe: short fades in and out (the fade-out read backwards, as the length of
# piped sound is not known before its end) so that no effect starts or stops with a click, then the
# peak, 7.5 dB under full scale, which leaves the loudest music room under an effect: the mixer
# adds the two, and an effect may start at any moment.
finish="fade h 0.004 reverse fade h 0.015 reverse gain -n -7.5"

# 1.wav - click: a bright tick that falls in pitch, over in a tenth of a second.
$sox -R -n $wav "$out/1.wav" synth 0.1 sine 2400-1100 sine mix 4800-2200 \
  fade q 0.002 0.1 0.085 $finish

# on1.wav - purchase: the two-note coin chime, ringing out.
$sox -R "$(tone 0.07 square 988)" "$(tone 0.38 square 1319 fade l 0 0.38 0.36)" $wav "$out/on1.wav" \
  gain -8 lowpass 5000 echo 0.8 0.6 45 0.25 $finish

# off1.wav - refusal: two low buzzes, the second one lower.
$sox -R "$(tone 0.11 sawtooth 196 fade q 0.005 0.11 0.02)" "$(rest 0.05)" \
  "$(tone 0.22 sawtooth 147 fade q 0.005 0.22 0.08)" $wav "$out/off1.wav" gain -8 lowpass 1400 $finish

# item.wav - item use: a quick rising arpeggio that sparkles away.
$sox -R "$(tone 0.06 triangle 1047)" "$(tone 0.06 triangle 1319)" "$(tone 0.06 triangle 1568)" \
  "$(tone 0.3 triangle 2093 sine mix 4186 fade l 0 0.3 0.28)" $wav "$out/item.wav" \
  gain -8 echo 0.8 0.7 70 0.35 $finish

# walk.wav - setting out: four soft footsteps on a dirt road.
step="$(tone 0.06 brownnoise fade q 0.004 0.06 0.05)"
gap="$(rest 0.11)"
$sox -R "$step" "$gap" "$step" "$gap" "$step" "$gap" "$step" $wav "$out/walk.wav" \
  gain -8 lowpass 700 bass +6 $finish

#!/bin/sh
# Makes the sounds of the game's mechanisms with SoX (Debian package `sox`).
# Run from anywhere; it writes beside itself. The made files are committed,
# so neither the build nor the tests run this.
#   correct.ogg  the puzzle wheel's right face: a two-note chime
#   ladder.ogg   climbing the ladder: four knocks on wood
#   ../../tests/interaction/fixtures/blip.wav  a short blip the mechanism tests play
set -e
cd "$(dirname "$0")"
sox -n -r 44100 -c 1 correct.ogg synth 0.25 sine 660 synth 0.25 sine 990 : synth 0.5 sine 990 fade q 0 0.5 0.45 gain -8
sox -n -r 44100 -c 1 -t wav - synth 0.07 brownnoise lowpass 900 fade q 0.002 0.07 0.06 pad 0 0.18 gain -3 \
  | sox -t wav - -t wav - repeat 3 | sox -t wav - ladder.ogg
sox -n -r 22050 -c 1 -b 16 ../../tests/interaction/fixtures/blip.wav synth 0.1 sine 880 fade q 0.005 0.1 0.02 gain -10

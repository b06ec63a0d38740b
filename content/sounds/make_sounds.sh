#!/bin/sh
# Remakes every clip in this folder from SoX's synthesisers (Debian `sox`).
# The clips are committed, so neither the build nor CI runs this; run it
# after changing a recipe: `sh content/sounds/make_sounds.sh`.
# Mono, 22050 Hz Ogg Vorbis. Loops fade in and out so the seam is a breath,
# not a click; the 3D sources in the scene give the distance falloff.
set -eu
cd "$(dirname "$0")"
command -v sox >/dev/null || { echo "make_sounds.sh: needs sox (apt-get install sox)" >&2; exit 1; }
R="-r 22050 -c 1"

# The chase: a low heartbeat under a rising, sour drone, eight seconds a round.
sox -V1 -n $R chase.ogg synth 8 sine 38 synth 8 sine mix 41 tremolo 1.6 95 \
    synth 8 sawtooth amod 0.25 30 lowpass 700 gain -4 fade t 0.3 8 0.4 norm -3
# The sight kill: a torn shriek falling away into noise.
sox -V1 -n $R kill.ogg synth 1.6 sawtooth 1100:280 synth 1.6 pinknoise mix overdrive 18 \
    lowpass 3500 reverb 40 fade q 0.01 1.6 0.5 norm -2
# The trap's kill: shorter, lower, with a thud in front.
sox -V1 -n $R kill2.ogg synth 1.4 square 420:120 synth 1.4 brownnoise mix overdrive 12 \
    lowpass 2000 reverb 30 fade q 0.005 1.4 0.5 norm -2
# The TNT: a burst of noise with a long low tail.
sox -V1 -n $R blast.ogg synth 1.5 brownnoise synth 1.5 sine mix 45 overdrive 25 \
    lowpass 900 reverb 60 fade q 0.002 1.5 1.2 norm -1
# Objective cues: three short bell-like chords.
sox -V1 -n $R cue_a.ogg synth 0.8 pluck 440 synth 0.8 pluck mix 660 reverb 50 fade q 0 0.8 0.4 norm -6
sox -V1 -n $R cue_b.ogg synth 1.0 pluck 330 synth 1.0 pluck mix 392 reverb 60 fade q 0 1.0 0.5 norm -6
sox -V1 -n $R cue_c.ogg synth 1.2 pluck 294 synth 1.2 pluck mix 370 reverb 70 fade q 0 1.2 0.6 norm -6

# Ambience, one loop per area.
# The house: a dull room tone and a wind that breathes through the walls.
sox -V1 -n $R ambience_house.ogg synth 16 brownnoise lowpass 320 tremolo 0.09 60 \
    synth 16 sine mix 55 gain -6 fade t 1.5 16 1.5 norm -14
# The yard: wider, airier wind with a slow swell.
sox -V1 -n $R ambience_yard.ogg synth 16 pinknoise lowpass 900 highpass 120 tremolo 0.07 80 \
    gain -4 fade t 1.5 16 1.5 norm -13
# The tunnel: a low rumble and a hollow ring.
sox -V1 -n $R ambience_tunnel.ogg synth 16 brownnoise lowpass 160 synth 16 sine mix 73 \
    reverb 80 tremolo 0.05 50 fade t 1.5 16 1.5 norm -12
# The temple: a thin choir-like drone of two detuned tones.
sox -V1 -n $R ambience_temple.ogg synth 16 sine 220 synth 16 sine mix 221.3 synth 16 pinknoise mix \
    lowpass 1200 reverb 90 tremolo 0.12 40 fade t 2 16 2 norm -15

# Footsteps: a soft knock on boards, with a little grit.
sox -V1 -n $R footstep.ogg synth 0.09 brownnoise synth 0.09 sine mix 95 lowpass 900 \
    fade q 0.003 0.09 0.07 pad 0 0.06 norm -6
# A door: a slow creak of the hinge.
sox -V1 -n $R door_creak.ogg synth 1.1 sawtooth 160:260 bandpass 900 300 tremolo 23 70 \
    overdrive 6 fade t 0.05 1.1 0.3 norm -5
# A gate: iron swinging on iron, then the clang of the stop.
sox -V1 -n $R gate.ogg synth 1.6 square 110:85 synth 1.6 sine mix 233 lowpass 1600 \
    tremolo 9 50 reverb 50 fade q 0.01 1.6 0.6 norm -4
# The trapdoor: a stiff wooden creak as the lid lifts, then the thud of it falling open.
sox -V1 -n $R trapdoor.ogg synth 1.3 sawtooth 120:190 bandpass 700 250 tremolo 17 70 overdrive 8 fade t 0.05 1.3 0.2 \
    : synth 0.35 brownnoise synth 0.35 sine mix 70 lowpass 500 fade q 0.002 0.35 0.3 reverb 30 norm -4
# The lift: a low motor hum with a rattle, looped while the car travels.
sox -V1 -n $R lift.ogg synth 2 sawtooth 55 synth 2 sine mix 110 synth 2 brownnoise mix lowpass 600 \
    tremolo 6 25 gain -6 fade t 0.02 2 0.02 norm -8
# The flashlight's switch.
sox -V1 -n $R click.ogg synth 0.04 whitenoise highpass 2500 fade q 0 0.04 0.03 norm -10

# The mechanisms: the puzzle wheel's right face (a two-note chime), the ladder
# (four knocks on wood), and the short blip the mechanism tests play.
sox -n -r 44100 -c 1 correct.ogg synth 0.25 sine 660 synth 0.25 sine 990 : synth 0.5 sine 990 fade q 0 0.5 0.45 gain -8
sox -n -r 44100 -c 1 -t wav - synth 0.07 brownnoise lowpass 900 fade q 0.002 0.07 0.06 pad 0 0.18 gain -3 \
  | sox -t wav - -t wav - repeat 3 | sox -t wav - ladder.ogg
sox -n -r 22050 -c 1 -b 16 ../../tests/interaction/fixtures/blip.wav synth 0.1 sine 880 fade q 0.005 0.1 0.02 gain -10

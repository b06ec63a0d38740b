#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset `fuzz`, clang; or takes them from
# FUZZ_BUILD) and runs each for a
# bounded time, seeded with fuzz/corpus and the real content. New inputs go to
# a scratch folder, so the repository's corpora change only by hand.
#   scripts/fuzz.sh [SECONDS_PER_FUZZER] [JOBS]    (default 3 s: the CI run)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-3}
jobs=${2:-$(nproc)}

# FUZZ_BUILD names a build that already has them (the asan preset builds them too).
build=${FUZZ_BUILD:-build/fuzz}
if [ -z "${FUZZ_BUILD:-}" ]; then
  cmake --preset fuzz >/dev/null
  cmake --build --preset fuzz -j "$jobs"
fi

content=content
seeds() {
  case "$1" in
    scene_reader) echo "fuzz/corpus/scene_reader $content/scenes $content/templates" ;;
    timeline_reader) echo "fuzz/corpus/timeline_reader" ;;
    gltf_loader) echo "fuzz/corpus/gltf_loader tests/platform/fixtures/gltf" ;;
    wav_reader) echo "fuzz/corpus/wav_reader" ;;
    ogg_reader) echo "fuzz/corpus/ogg_reader $content/sounds" ;;
    png_reader) echo "fuzz/corpus/png_reader" ;;
    font_loader) echo "fuzz/corpus/font_loader $content/fonts" ;;
  esac
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export ASAN_OPTIONS=detect_leaks=0
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for name in scene_reader timeline_reader gltf_loader wav_reader ogg_reader png_reader font_loader; do
  mkdir -p "$scratch/$name"
  # shellcheck disable=SC2046
  "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=10 \
    -artifact_prefix="$scratch/" "$scratch/$name" $(seeds $name) 2>"$scratch/$name.log" || {
      echo "== fuzz: $name found a problem:"; tail -40 "$scratch/$name.log"; exit 1; }
  runs=$(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | grep -o '[0-9]*' || echo "?")
  echo "== fuzz: $name clean, $runs runs in $seconds s"
done

#!/usr/bin/env bash
# Builds the libFuzzer harnesses (preset `fuzz`, clang; or takes them from
# FUZZ_BUILD) and runs each for a
# bounded time, seeded with fuzz/corpus and the real content. New inputs go to
# a scratch folder, so the repository's corpora change only by hand.
#   scripts/fuzz.sh [SECONDS_PER_FUZZER] [JOBS]    (default 3 s: the CI run)
# JOBS (default: the number of cores) is both the build's parallelism and how
# many fuzzers run at once.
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
# One fuzzer for the given time; its result line goes to $scratch/<name>.result.
run_one() {
  local name=$1
  mkdir -p "$scratch/$name"
  # shellcheck disable=SC2046
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -max_len=1048576 -rss_limit_mb=2048 -timeout=10 \
      -artifact_prefix="$scratch/$name-" "$scratch/$name" $(seeds "$name") 2>"$scratch/$name.log"; then
    local runs
    runs=$(grep -o 'Done [0-9]* runs' "$scratch/$name.log" | grep -o '[0-9]*' || echo "?")
    echo "== fuzz: $name clean, $runs runs in $seconds s" >"$scratch/$name.result"
  else
    { echo "== fuzz: $name found a problem:"; tail -40 "$scratch/$name.log"; } >"$scratch/$name.result"
    return 1
  fi
}

# The fuzzers run side by side, JOBS at a time, so the hour-long target
# takes an hour of wall time rather than seven.
names=(scene_reader timeline_reader gltf_loader wav_reader ogg_reader png_reader font_loader)
failed=0
running=0
for name in "${names[@]}"; do
  if [ "$running" -ge "$jobs" ]; then
    wait -n || failed=1
    running=$((running - 1))
  fi
  run_one "$name" &
  running=$((running + 1))
done
while [ "$running" -gt 0 ]; do
  wait -n || failed=1
  running=$((running - 1))
done
for name in "${names[@]}"; do cat "$scratch/$name.result"; done
if [ "$failed" -ne 0 ]; then
  # The scratch folder goes at exit; the inputs that found something stay.
  mkdir -p build/fuzz-findings
  find "$scratch" -maxdepth 1 -type f \( -name '*crash-*' -o -name '*oom-*' -o -name '*timeout-*' -o -name '*leak-*' \) \
    -exec cp {} build/fuzz-findings/ \;
  echo "== fuzz: the inputs are kept in build/fuzz-findings/"
fi
exit "$failed"

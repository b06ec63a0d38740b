#!/usr/bin/env bash
# The one command that checks everything on a fresh machine: installs what is
# missing, builds, runs the tests, then builds and runs them again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then runs each fuzzer briefly.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)

for preset in dev asan; do
  echo "== $preset: configure and build"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  echo "== $preset: tests"
  ctest --preset "$preset" -j "$jobs"
done

# The same seed and timeline give byte-identical dumps in both builds.
echo "== determinism: the dev and asan runners dump the same state"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
run=(--build content/build.json --index 2 --seconds 20 --seed 11 --timeline tests/content/fixtures/trap_and_cellar.json --quiet)
build/dev/app/haunted-runner "${run[@]}" --dump "$scratch/dev.json"
ASAN_OPTIONS=detect_leaks=0 build/asan/app/haunted-runner "${run[@]}" --dump "$scratch/asan.json"
# The navigation bake logs its wall-clock time, the one line that may differ.
cmp <(grep -v 'bake at load\|baked at load' "$scratch/dev.json") <(grep -v 'bake at load\|baked at load' "$scratch/asan.json")

# A few seconds of each fuzzer, when clang is there to build them.
if command -v clang++ >/dev/null; then
  echo "== fuzz: a short run of each reader"
  bash scripts/fuzz.sh 3 "$jobs"
fi

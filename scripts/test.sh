#!/usr/bin/env bash
# The one command that checks everything on a fresh machine (CI runs exactly
# this): installs what is missing, then
#   dev      GCC, optimised with debug info: build, every test;
#   asan     clang, AddressSanitizer + UndefinedBehaviorSanitizer, with the
#            libFuzzer harnesses: build, every test, a few seconds of each fuzzer;
#   package  the release build (GCC Release) made into a .deb, unpacked into
#            a scratch root, and the installed programs run from there.
# So both compilers build the whole tree with warnings as errors, and the
# package a user installs is the one tested. Each stage prints its time.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
jobs=$(nproc)
TIMEFORMAT='   (%R s wall, %U s user + %S s system CPU)'

stage() {
    echo "== $*"
}

for preset in dev asan; do
    stage "$preset: configure and build"
    cmake --preset "$preset" >/dev/null
    time cmake --build --preset "$preset" -j "$jobs"
    stage "$preset: tests"
    time ctest --preset "$preset" -j "$jobs"
done

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# The same seed and timeline give byte-identical dumps from both compilers' builds.
stage "determinism: the dev and asan runners dump the same state"
run=(--build content/build.json --index 2 --seconds 20 --seed 11 --timeline tests/content/fixtures/trap_and_cellar.json --quiet)
build/dev/app/haunted-runner "${run[@]}" --dump "$scratch/dev.json"
ASAN_OPTIONS=detect_leaks=0 build/asan/app/haunted-runner "${run[@]}" --dump "$scratch/asan.json"
# The navigation bake logs its wall-clock time, the one line that may differ.
cmp <(grep -v 'bake at load\|baked at load' "$scratch/dev.json") <(grep -v 'bake at load\|baked at load' "$scratch/asan.json")

# The asan build carries the fuzzers; a few seconds of each.
stage "fuzz: a short run of each reader"
time FUZZ_BUILD=build/asan bash scripts/fuzz.sh 3 "$jobs"

# The package is what a packager builds: the release preset (GCC Release,
# no tests or benchmarks, so about a third of a full build).
stage "package: the release build made into a .deb"
cmake --preset release >/dev/null
time cmake --build --preset release -j "$jobs"
rm -f build/release/*.deb
time (cd build/release && cpack -G DEB >/dev/null)
deb=$(ls build/release/*.deb)
stage "package: $deb installed into a scratch root"
bash scripts/check_package.sh "$deb"

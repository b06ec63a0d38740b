#!/usr/bin/env bash
# Installs the Debian packages the build and tests need. Idempotent: when
# everything is present it only checks, so it costs under a second.
set -euo pipefail

packages=(cmake ninja-build pkg-config g++ clang lld libclang-rt-14-dev googletest libgtest-dev libgmock-dev
  libbenchmark-dev libbullet-dev librecast-dev libsdl2-dev libopenal-dev nlohmann-json3-dev libglm-dev
  libtinygltf-dev libstb-dev zlib1g-dev fonts-dejavu-core libgl-dev libegl-dev libgl1-mesa-dri vorbis-tools
  dpkg-dev file)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "setup: installing ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"

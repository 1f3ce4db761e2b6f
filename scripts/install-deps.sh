#!/usr/bin/env bash
# Installs every Debian package that building, testing and running Quorbit needs.
# Safe to run again: packages already present are skipped. Needs root (or sudo).
set -euo pipefail

packages=(
  # toolchain
  build-essential g++ cmake ninja-build pkg-config ccache git
  clang libclang-rt-14-dev lld mold
  # content generators run at build time (the sound clips)
  python3
  # engine backend
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  # text and fonts
  libfribidi-dev libicu-dev fonts-dejavu-core fonts-noto-core fonts-wqy-microhei
  # the display font of the game's texts (falls back to DejaVu and the collections above)
  fonts-comfortaa
  # data, compression, crypto, network
  nlohmann-json3-dev libtsl-ordered-map-dev zlib1g-dev libssl-dev libcurl4-openssl-dev
  libpugixml-dev libcpp-httplib-dev libpng-dev
  # command lines, tests, benchmarks
  libcli11-dev libgtest-dev libgmock-dev googletest libbenchmark-dev
  # the windowed run under a virtual X server with its sound checked (scripts/windowed-road.sh)
  xvfb xauth x11-apps python3-numpy
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "install-deps: all packages present"
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "install-deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"

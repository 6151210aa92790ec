#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the editor.
# Skips what is present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libboost-dev libboost-filesystem-dev libboost-system-dev
  libboost-serialization-dev libboost-iostreams-dev
  libbz2-dev zlib1g-dev libpng-dev
  fonts-dejavu-core googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  as_root=(sudo) # asks for the password when it needs one and a terminal is there
else
  echo "Cannot install packages: not root and sudo is not available." >&2
  echo "Please install them by hand:  apt-get install ${missing[*]}" >&2
  exit 1
fi

export DEBIAN_FRONTEND=noninteractive
if ! "${as_root[@]}" apt-get update -q || ! "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"; then
  echo "Package installation failed. Please install by hand:  apt-get install ${missing[*]}" >&2
  exit 1
fi

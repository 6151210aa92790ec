#!/usr/bin/env bash
# Installs the Debian packages needed to build, run and test the editor.
# Skips what is present; uses sudo when not root.
set -euo pipefail

packages=(
  build-essential cmake pkg-config
  libsdl1.2-dev libsdl-image1.2-dev libsdl-ttf2.0-dev
  libboost-dev libboost-filesystem-dev libboost-system-dev
  libboost-serialization-dev libboost-iostreams-dev
  libbz2-dev zlib1g-dev libpng-dev nlohmann-json3-dev libutfcpp-dev libicu-dev
  fonts-dejavu-core fonts-droid-fallback googletest libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth xdotool imagemagick libx11-dev x11-utils
  desktop-file-utils dpkg-dev groff-base
  clang libclang-rt-14-dev clang-format
)

missing=()
for p in "${packages[@]}"; do
  # "install ok installed" or "hold ok installed"; removed or half-installed counts as missing
  if ! dpkg-query -W -f='${Status}\n' "$p" 2>/dev/null | grep -q ' ok installed$'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Missing Debian packages: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  as_root=(env)
elif command -v sudo >/dev/null 2>&1 && { sudo -n true 2>/dev/null || [ -t 0 ]; }; then
  as_root=(sudo) # asks for the password when it needs one and a terminal is there
else
  echo "Cannot install them: not root, and sudo is missing or needs a password without a terminal." >&2
  echo "Please install them by hand, as root:  apt-get install ${missing[*]}" >&2
  exit 1
fi

# sudo drops exported variables, so the frontend is passed on the command line;
# the lock timeout waits for a boot-time apt run instead of failing at once.
apt=("${as_root[@]}" DEBIAN_FRONTEND=noninteractive apt-get -q -o DPkg::Lock::Timeout=300)
echo "Installing them with apt-get."
if ! "${apt[@]}" update || ! "${apt[@]}" install -y --no-install-recommends "${missing[@]}"; then
  echo "Package installation failed. Please install them by hand, as root:  apt-get install ${missing[*]}" >&2
  exit 1
fi

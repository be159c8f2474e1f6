#!/usr/bin/env bash
# Installs what building, running and testing Vellumar needs on Debian 12, then puts the font in place.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(build-essential cmake libsfml-dev fonts-dejavu-core libgtest-dev libbenchmark-dev
          xvfb xdotool x11-utils imagemagick clang-14 libclang-rt-14-dev libtcod-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    sudo_cmd=()
    [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo_cmd[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >/dev/null
fi

# The font is not ours to commit: take DejaVu Sans Mono Bold from the system.
if [ ! -f data/vl-font.ttf ]; then
    cp /usr/share/fonts/truetype/dejavu/DejaVuSansMono-Bold.ttf data/vl-font.ttf
fi

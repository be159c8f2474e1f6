#!/usr/bin/env bash
# Installs what Vellumar needs on Debian 12, then puts the font in place.
#   tools/setup.sh        what building and playing need (tools/run.sh)
#   tools/setup.sh test   that, and what the tests and developer tools need (tools/test.sh)
set -euo pipefail
cd "$(dirname "$0")/.."

# Building and playing: compiler and CMake; SFML; libX11, which the engine links itself (its
# display check) and SFML's package does not bring; xdpyinfo (x11-utils) for run.sh's display
# check; ncurses with wide characters, for playing in a terminal; the font.
packages=(build-essential cmake libsfml-dev libx11-dev x11-utils libncurses-dev fonts-dejavu-core)
case "${1:-run}" in
run) ;;
test)
    # GoogleTest; ninja, which builds faster than make, and lld, which links faster; pkg-config
    # for the installed-package test; Xvfb and xdotool for the window tests; clang and its
    # libFuzzer runtime for the sanitized build and the fuzz tests; libtcod, PathBench's
    # reference; ImageMagick for tools/screenshots.sh; tmux, the terminal the terminal-play tests
    # type into and read; clang-format and clang-tidy for tools/check-format.sh and
    # tools/check-tidy.sh.
    packages+=(libgtest-dev ninja-build lld pkg-config xvfb xdotool clang-14 libclang-rt-14-dev
               libtcod-dev imagemagick tmux clang-format-14 clang-tidy-14)
    ;;
*)
    echo "usage: tools/setup.sh [run|test]" >&2
    exit 2
    ;;
esac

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

#!/usr/bin/env bash
# Installs what is missing, builds and starts the game from data/. Without a display it runs
# the game headless, plays it through with the recorded route and prints each screen as text.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run
# Only the game: the tests and benchmarks need what `tools/setup.sh test` installs.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF \
    >/dev/null
cmake --build build -j"$(nproc)" --target vellumar-game
cd data
game=../build/game/vellumar-game

# xdpyinfo comes with x11-utils (tools/setup.sh); it fails when DISPLAY is unset or silent.
if xdpyinfo >/dev/null 2>&1; then
    exec "$game"
fi

echo "No display found: playing the recorded route headless and printing each screen as text."
config=$(mktemp)
trap 'rm -f "$config"' EXIT
# The first value of a key counts, so these lines win over the configuration file's.
{
    printf 'headless:true,\nscreen_capture:true,\nprint_screens:true,\n'
    printf 'random_seed:1,\ninput_replay:../tests/game/data/finish-game.txt,\n'
    cat "${VELLUMAR_CONFIG:-vl-config.txt}"
} >"$config"
VELLUMAR_CONFIG="$config" "$game"

#!/usr/bin/env bash
# Installs what is missing, builds and starts the game from data/. Without a display it plays
# in the terminal when there is one (or always with --terminal); with neither it runs the game
# headless, plays it through with the recorded route and prints each screen as text.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh run
# Only the game: the tests and benchmarks need what `tools/setup.sh test` installs.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_BUILD_TESTS=OFF -DVL_BUILD_BENCH=OFF \
    >/dev/null
cmake --build build -j"$(nproc)" --target vellumar-game
cd data
game=../build/game/vellumar-game

# Runs the game with these configuration lines in front of the configuration file's (the
# first value of a key counts).
run_with() {
    local config status=0
    config=$(mktemp)
    { printf '%s' "$1"; cat "${VELLUMAR_CONFIG:-vl-config.txt}"; } >"$config"
    VELLUMAR_CONFIG="$config" "$game" || status=$?
    rm -f "$config"
    if [ "$status" -ne 0 ]; then
        echo "The game stopped with exit code $status; from its log:" >&2
        grep 'Error' "${VELLUMAR_LOG:-vellumar.log}" >&2 || true
    fi
    return "$status"
}

# xdpyinfo comes with x11-utils (tools/setup.sh); it fails when DISPLAY is unset or silent.
if [ "${1:-}" != "--terminal" ] && xdpyinfo >/dev/null 2>&1; then
    exec "$game"
fi

if [ "${1:-}" = "--terminal" ] || { [ -t 0 ] && [ -t 1 ]; }; then
    [ "${1:-}" = "--terminal" ] || echo "No display found: playing in this terminal."
    run_with $'display:terminal,\n'
    exit
fi

echo "No display found: playing the recorded route headless and printing each screen as text."
run_with $'headless:true,\nscreen_capture:true,\nprint_screens:true,\nrandom_seed:1,\ninput_replay:../tests/game/data/finish-game.txt,\n'

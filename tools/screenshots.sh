#!/usr/bin/env bash
# Plays the recorded route (tests/game/data/finish-game.txt) in the game's real window under a
# private Xvfb and writes screenshots of the title, each level and the end screen as PNG files
# to docs/screenshots/. Needs Xvfb, xdotool and ImageMagick's import (tools/setup.sh).
# Usage: tools/screenshots.sh [BUILD_DIR]     (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 1; }
game=$build/game/vellumar-game
[ -x "$game" ] || { echo "build the game first: cmake --build $build --target vellumar-game" >&2; exit 1; }
out=$root/docs/screenshots
mkdir -p "$out"

work=$(mktemp -d)
xvfb=$root/tests/support/xvfb
cleanup() {
    [ -n "${game_pid:-}" ] && kill "$game_pid" 2>/dev/null
    bash "$xvfb/stop.sh" "$work/xvfb" >/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
CI=true bash "$xvfb/start.sh" "$work/xvfb" >/dev/null
export DISPLAY=":$(cat "$work/xvfb/display")"

cat >"$work/config.txt" <<CONFIG
random_seed:1,
logfile:$work/game.log,
input_replay:$root/tests/game/data/finish-game.txt,
CONFIG
cat "$root/data/vl-config.txt" >>"$work/config.txt" # the game's window, after the lines above
(cd "$root/data" && VELLUMAR_CONFIG="$work/config.txt" exec "$game" 2>/dev/null) &
game_pid=$!

# Waits until the log holds the line COUNT times (the game flushes every line).
wait_for() {
    local line=$1 count=$2
    for _ in $(seq 600); do
        [ "$(grep -c -- "$line" "$work/game.log" 2>/dev/null)" -ge "$count" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || { echo "the game ended before '$line'" >&2; exit 1; }
        sleep 0.05
    done
    echo "no '$line' in the log" >&2
    exit 1
}

shoot() {
    import -window "$window" "$out/$1.png"
    echo "wrote docs/screenshots/$1.png"
}

window=$(xdotool search --sync --name '^Vellumar$' | head -n 1)
# Without a window manager the window sits where a taller one would not fit the screen.
xdotool windowmove "$window" 0 0
sleep 1
shoot title
# Level 1 starts with the first clearing; every flag clears once more.
wait_for "Clearing All entities" 1
sleep 1.5
shoot level1
wait_for "Level 2" 1
sleep 1.5
shoot level2
wait_for "Level 3" 1
sleep 1.5
shoot level3
wait_for "Clearing All entities" 4
sleep 1
shoot end

wait "$game_pid" && status=0 || status=$?
game_pid=
[ "$status" -eq 0 ] || { echo "the game exited with $status" >&2; exit 1; }
echo "the game closed itself with exit code 0"

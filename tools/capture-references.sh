#!/usr/bin/env bash
# Captures the display's reference pictures (tests/data/display/*.png) under a private Xvfb with
# the per-cell reference drawing, the one the batched drawing must match pixel for pixel.
# Run it again when a scene's content changes on purpose (for example the game's title or first
# level): `bash tools/capture-references.sh build title level1`. Without scene names it
# captures every scene.
# Usage: tools/capture-references.sh [BUILD_DIR] [SCENE...]     (default: build, every scene)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=$(cd "${1:-build}" 2>/dev/null && pwd) || { echo "no build folder ${1:-build}" >&2; exit 1; }
shift || true
tool=$build/tools/capture-references
cmake --build "$build" --target capture-references >/dev/null
state=$(mktemp -d)
trap 'bash "$root/tests/support/xvfb/stop.sh" "$state" >/dev/null; rm -rf "$state"' EXIT
CI=true bash tests/support/xvfb/start.sh "$state" >/dev/null
mkdir -p tests/data/display
scenes=("$@")
[ ${#scenes[@]} -gt 0 ] || mapfile -t scenes < <("$tool" --list)
for scene in "${scenes[@]}"; do
    bash tests/support/xvfb/with-display.sh "$state" "$tool" "$root/tests/data/display" "$scene" \
        2> >(grep -v '^Setting vertical sync not supported' >&2)
done

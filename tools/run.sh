#!/usr/bin/env bash
# Installs what is missing, builds and starts the game from data/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target vellumar-game
cd data
exec ../build/game/vellumar-game "$@"

#!/usr/bin/env bash
# Runs clang-tidy with the committed .clang-tidy on the engine's sources that differ from main
# (committed or not), or on all of them with --all; exits non-zero on any finding. The test
# command runs it with --all beside its normal build's compilation. The compile commands come
# from BUILD_DIR (default build/), which is configured to write them if it does not yet.
# Usage: check-tidy.sh [--all] [BUILD_DIR]
set -uo pipefail
cd "$(dirname "$0")/.."
all=false
if [ "${1:-}" = --all ]; then
    all=true
    shift
fi
build=${1:-build}
tidy=$(command -v clang-tidy-14 || command -v clang-tidy) ||
    { echo "check-tidy.sh: clang-tidy-14 is not installed" >&2; exit 1; }
if [ ! -f "$build/compile_commands.json" ]; then
    cmake -S . -B "$build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON >/dev/null || exit 1
fi

if $all; then
    files=$(git ls-files 'engine/*.cpp')
else
    base=$(git merge-base HEAD main) || exit 1
    files=$( (git diff --name-only "$base" -- 'engine/*.cpp' 'engine/*.h'
        git ls-files --others --exclude-standard 'engine/*.cpp' 'engine/*.h') | sort -u)
    # A changed header is checked through the sources beside it.
    files=$(for f in $files; do [ -f "${f%.*}.cpp" ] && echo "${f%.*}.cpp"; done | sort -u)
fi
if [ -z "$files" ]; then
    echo "check-tidy.sh: no engine source to check"
    exit 0
fi
# One file per run keeps the processors evenly busy to the end.
echo "$files" | xargs -r -P "$(nproc)" -n 1 "$tidy" -p "$build" --quiet

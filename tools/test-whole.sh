#!/usr/bin/env bash
# Runs every test program of a build whole, each in one process from its first test to its
# last, so that state one test leaves in the engine's singletons and breaks a later one shows
# up (CTest runs each test in a process of its own and cannot see it). Window programs run one
# after another on a private Xvfb; the others run side by side. Exits non-zero if any fails.
# Usage: test-whole.sh BUILD_DIR
set -uo pipefail
build=$(cd "$1" && pwd) || exit 1
xvfb="$(cd "$(dirname "$0")/../tests/support/xvfb" && pwd)"
logs=$build/whole
mkdir -p "$logs"

# run_whole PROGRAM [WRAPPER...]: runs the program in its own folder (where CTest runs its
# tests); on failure prints its failed tests and the end of its output.
run_whole() {
    local program=$1 name
    shift
    name=$(basename "$program")
    if (cd "$(dirname "$program")" && "$@" "./$name" --gtest_brief=1 >"$logs/$name.log" 2>&1)
    then
        echo "whole: $name passed"
    else
        echo "whole: $name FAILED (output in $logs/$name.log)"
        grep '^\[  FAILED  \]' "$logs/$name.log"
        tail -n 30 "$logs/$name.log"
        return 1
    fi
}
export -f run_whole
export logs

programs=$(find "$build/tests" -name '*-tests' -type f -executable | sort)
status=0
grep -v -- '-window-tests$' <<<"$programs" |
    xargs -r -P "$(nproc)" -I{} bash -c 'run_whole "$1"' run_whole {} || status=1

window_programs=$(grep -- '-window-tests$' <<<"$programs")
if [ -n "$window_programs" ]; then
    state=$logs/xvfb
    bash "$xvfb/start.sh" "$state" >/dev/null || status=1
    for program in $window_programs; do
        run_whole "$program" bash "$xvfb/with-display.sh" "$state" || status=1
    done
    bash "$xvfb/stop.sh" "$state"
fi
exit $status

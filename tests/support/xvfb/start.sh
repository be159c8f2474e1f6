#!/usr/bin/env bash
# Starts a private Xvfb on a free display number for the window tests and records its display
# number ("display") and process id ("pid") in STATE_DIR. Without Xvfb it records nothing, so
# the tests skip; in CI (CI=true) a missing or failing Xvfb is an error.
# Usage: start.sh STATE_DIR
set -u
state=$1
mkdir -p "$state"

fail() {
    echo "start.sh: $1" >&2
    if [ "${CI:-}" = true ]; then
        exit 1
    fi
    echo "start.sh: window tests will be skipped"
    exit 0
}

# A run that was interrupted may have left its server behind.
bash "$(dirname "$0")/stop.sh" "$state"

command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed (Debian package xvfb)"

# -displayfd makes Xvfb pick a free display itself and print its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$state/display.new" >"$state/xvfb.log" 2>&1 </dev/null &
echo $! >"$state/pid"

for _ in $(seq 100); do
    if [ -s "$state/display.new" ]; then
        mv "$state/display.new" "$state/display"
        echo "Xvfb running on :$(cat "$state/display") (pid $(cat "$state/pid"))"
        exit 0
    fi
    kill -0 "$(cat "$state/pid")" 2>/dev/null || break
    sleep 0.1
done
cat "$state/xvfb.log" >&2
bash "$(dirname "$0")/stop.sh" "$state"
fail "Xvfb did not start"

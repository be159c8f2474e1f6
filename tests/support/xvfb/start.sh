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

# Whether the server on display $1 answers (xdpyinfo is in x11-utils; without it, the socket).
answers() {
    if command -v xdpyinfo >/dev/null 2>&1; then
        DISPLAY=":$1" xdpyinfo >/dev/null 2>&1
    else
        [ -S "/tmp/.X11-unix/X$1" ]
    fi
}

# A run that was interrupted may have left its server behind.
bash "$(dirname "$0")/stop.sh" "$state"

command -v Xvfb >/dev/null 2>&1 || fail "Xvfb is not installed (Debian package xvfb)"

# Numbers from 100 up, starting at a point that differs between runs, keep clear of servers
# started by hand (usually :0 or :99). Xvfb's lock file settles a race with another run.
first=$((100 + $$ % 400))
for attempt in $(seq 0 19); do
    number=$(((first - 100 + attempt) % 400 + 100))
    if [ -e "/tmp/.X$number-lock" ] || [ -e "/tmp/.X11-unix/X$number" ]; then
        continue
    fi
    # -noreset: without it the server resets whenever its last client leaves and drops the
    # connections that arrive meanwhile, so a test that checks the display and then opens a
    # window would fail at random.
    Xvfb ":$number" -noreset -screen 0 1280x1024x24 -nolisten tcp >"$state/xvfb.log" 2>&1 </dev/null &
    pid=$!
    for _ in $(seq 100); do
        if answers "$number"; then
            echo "$pid" >"$state/pid"
            echo "$number" >"$state/display"
            echo "Xvfb running on :$number (pid $pid)"
            exit 0
        fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
cat "$state/xvfb.log" >&2
fail "Xvfb did not start"

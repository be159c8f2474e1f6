#!/usr/bin/env bash
# Runs a command with DISPLAY naming the window tests' Xvfb recorded in STATE_DIR, or with no
# DISPLAY at all when none runs (the tests then skip), so they never touch a real screen.
# Usage: with-display.sh STATE_DIR COMMAND [ARGS...]
state=$1
shift
if [ -s "$state/display" ]; then
    export DISPLAY=":$(cat "$state/display")"
else
    unset DISPLAY
fi
exec "$@"

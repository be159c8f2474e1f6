#!/usr/bin/env bash
# Stops the Xvfb that start.sh recorded in STATE_DIR (if it still runs) and forgets it.
# Usage: stop.sh STATE_DIR
set -u
state=$1
if [ -s "$state/pid" ]; then
    pid=$(cat "$state/pid")
    # Only a process that is still our Xvfb: the number may have been reused since.
    if [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = Xvfb ]; then
        kill "$pid"
        for _ in $(seq 50); do
            kill -0 "$pid" 2>/dev/null || break
            sleep 0.1
        done
    fi
fi
rm -f "$state/pid" "$state/display"
exit 0

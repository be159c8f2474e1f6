#!/usr/bin/env bash
# Uses the installed engine as a game maker outside the tree would: installs the build into a
# temporary prefix, checks that the engine's internal headers stay out of it and that each
# installed header compiles on its own, builds examples/hello against it with
# find_package(Vellumar) and with pkg-config, and runs both headless with the screen capture.
# Arguments: the build folder, the source folder and the C++ compiler.
set -euo pipefail
build=$1
source=$2
compiler=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
# The engine's own parts: games never name them, so no installed header may need them.
internals="AudioOutput.h Connection.h ConnectionList.h HardCellMap.h HardCellMapCache.h
    HeldKeyTracker.h InputRecord.h InputRecorder.h InputReplayer.h KeyTable.h Listener.h
    SceneGraph.h Screenshots.h Sockets.h SpatialGrid.h SpriteLines.h SpriteReaders.h
    TerminalDecoder.h TerminalInput.h TerminalScreen.h"
for internal in $internals; do
    if [ -e "$prefix/include/vellumar/$internal" ]; then
        echo "$internal is installed, but games have no use for it"
        exit 1
    fi
done

# Each installed header compiles on its own, as a game's first include.
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
cflags=$(pkg-config --cflags vellumar)
for header in "$prefix"/include/vellumar/*.h; do
    name=$(basename "$header")
    if ! echo "#include <vellumar/$name>" |
        "$compiler" -std=c++17 -fsyntax-only $cflags -x c++ - 2>"$work/header.log"; then
        echo "<vellumar/$name> does not compile on its own:"
        cat "$work/header.log"
        exit 1
    fi
done

cmake -S "$source/examples/hello" -B "$work/hello-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/hello-cmake" >/dev/null
"$compiler" -std=c++17 "$source/examples/hello/main.cpp" $(pkg-config --cflags --libs vellumar) \
    -o "$work/hello-pc"

echo "frame 2 quit" >"$work/input.txt"
printf 'headless:true,\nscreen_capture:true,\nframe_time:5,\ninput_replay:%s,\n' \
    "$work/input.txt" >"$work/vl-config.txt"
for program in "$work/hello-cmake/vellumar-hello" "$work/hello-pc"; do
    screen=$(cd "$work" && VELLUMAR_CONFIG=$work/vl-config.txt VELLUMAR_LOG=$work/hello.log "$program")
    if ! grep -q "Hello, Vellumar!" <<<"$screen"; then
        echo "$program did not show its greeting; it printed:"
        echo "$screen"
        cat "$work/hello.log"
        exit 1
    fi
    echo "$program shows its greeting"
done

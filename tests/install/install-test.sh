#!/usr/bin/env bash
# Uses the installed engine as a game maker outside the tree would: installs the build into a
# temporary prefix, builds examples/hello against it with find_package(Vellumar) and with
# pkg-config, and runs both headless with the screen capture. Arguments: the build folder, the
# source folder and the C++ compiler.
set -euo pipefail
build=$1
source=$2
compiler=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

cmake --install "$build" --prefix "$prefix" >/dev/null
for internal in KeyTable.h SpriteLines.h Sockets.h; do
    if [ -e "$prefix/include/vellumar/$internal" ]; then
        echo "$internal is installed, but games have no use for it"
        exit 1
    fi
done

cmake -S "$source/examples/hello" -B "$work/hello-cmake" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_CXX_COMPILER="$compiler" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$work/hello-cmake" >/dev/null
export PKG_CONFIG_PATH=$prefix/lib/pkgconfig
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

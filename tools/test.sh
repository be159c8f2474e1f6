#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the normal build and
# with AddressSanitizer and UndefinedBehaviorSanitizer; in the normal build each test program
# also runs whole once (tools/test-whole.sh). It checks the sources' layout first
# (tools/check-format.sh) and runs clang-tidy on the whole engine (tools/check-tidy.sh --all)
# while the normal build compiles. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test || exit 1
jobs=$(nproc)

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

plain=(-DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=ON -DCMAKE_EXPORT_COMPILE_COMMANDS=ON)
sanitized=(-DVL_SANITIZE=ON -DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=OFF)
# With clang the sanitized build also makes the fuzz targets, over the engine it compiles
# anyway, so the plain build need not compile the engine a third time for them.
clang=$(command -v clang++-14 || command -v clang++)
if [ -n "$clang" ]; then
    sanitized+=(-DCMAKE_CXX_COMPILER="$clang")
    plain+=(-DVL_FUZZ=OFF)
fi
# lld links the test programs in a fraction of the time of the default linker.
if command -v ld.lld >/dev/null; then
    plain+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
    sanitized+=(-DCMAKE_EXE_LINKER_FLAGS=-fuse-ld=lld)
fi

# configure DIR OPTIMISATION CMAKE-OPTION...: configures one build. Line tables (-g1) are debug
# information enough for the sanitizers' reports and cost far less to compile and link than full
# debug information.
configure() {
    local dir=$1 flags="$2 -g1 -DNDEBUG" option compiler=
    shift 2
    for option in "$@"; do
        case $option in -DCMAKE_CXX_COMPILER=*) compiler=${option#*=} ;; esac
    done
    local cmake_generator=("${generator[@]}")
    if [ -f "$dir/CMakeCache.txt" ]; then
        if [ -n "$compiler" ] &&
            ! grep -q -x "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" "$dir/CMakeCache.txt"; then
            rm -rf "$dir/CMakeCache.txt" "$dir/CMakeFiles" # made with another compiler
        else
            cmake_generator=() # keep the generator it was made with
        fi
    fi
    cmake -S . -B "$dir" "${cmake_generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" "$@" >/dev/null
}

# run_suite DIR OPTIMISATION CMAKE-OPTION...: configures, builds and tests one build, and prints
# how long each step took.
run_suite() {
    local dir=$1 start configured built
    start=$SECONDS
    configure "$@" || return 1
    configured=$SECONDS
    [ "$dir" = build ] && start_tidy
    local built_ok=true
    cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || built_ok=false
    built=$SECONDS
    finish_tidy || status=1
    $built_ok || { tail -n 50 "$dir.build.log"; return 1; }
    (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300)
    local result=$?
    echo "$dir: configure $((configured - start)) s, build $((built - configured)) s," \
        "tests $((SECONDS - built)) s"
    return $result
}

# clang-tidy over the engine needs only the plain build's compile commands, so it runs beside
# that build's compilation (the two share the processors; no test runs meanwhile).
tidy_pid=
start_tidy() {
    tidy_start=$SECONDS
    tools/check-tidy.sh --all build >build.tidy.log 2>&1 &
    tidy_pid=$!
}
finish_tidy() {
    [ -n "$tidy_pid" ] || return 0
    local result=0
    wait "$tidy_pid" || result=1
    tidy_pid=
    echo "== clang-tidy on the engine (tools/check-tidy.sh --all): $((SECONDS - tidy_start)) s," \
        "$([ $result -eq 0 ] && echo clean || echo FINDINGS) =="
    [ $result -eq 0 ] || grep -v "warnings generated" build.tidy.log | tail -n 50
    return $result
}

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0

status=0
echo "== Layout of the sources (tools/check-format.sh) =="
tools/check-format.sh || status=1
echo "== Tests (build) =="
if run_suite build -O2 "${plain[@]}"; then
    echo "== Test programs run whole (build) =="
    start=$SECONDS
    tools/test-whole.sh build || status=1
    echo "build: test programs whole $((SECONDS - start)) s"
else
    status=1
fi
echo "== Tests with sanitizers (build-asan) =="
run_suite build-asan -O1 "${sanitized[@]}" || status=1

if [ $status -eq 0 ]; then
    echo "All tests passed in both builds."
else
    echo "Some tests FAILED."
fi
exit $status

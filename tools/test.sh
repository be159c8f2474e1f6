#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the normal build and
# with AddressSanitizer and UndefinedBehaviorSanitizer; in the normal build each test program
# also runs whole once (tools/test-whole.sh). First it checks the sources' layout
# (tools/check-format.sh). Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test || exit 1
jobs=$(nproc)

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)

# run_suite DIR OPTIMISATION CMAKE-OPTION...: configures, builds and tests one build, and prints
# how long each step took. Line tables (-g1) are debug information enough for the sanitizers'
# reports and cost far less to compile and link than full debug information.
run_suite() {
    local dir=$1 flags="$2 -g1 -DNDEBUG" start configured built
    shift 2
    local cmake_generator=("${generator[@]}")
    [ -f "$dir/CMakeCache.txt" ] && cmake_generator=() # keep the generator it was made with
    start=$SECONDS
    cmake -S . -B "$dir" "${cmake_generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$flags" "$@" >/dev/null || return 1
    configured=$SECONDS
    cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 || { tail -n 50 "$dir.build.log"; return 1; }
    built=$SECONDS
    (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300)
    local result=$?
    echo "$dir: configure $((configured - start)) s, build $((built - configured)) s," \
        "tests $((SECONDS - built)) s"
    return $result
}

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0

status=0
echo "== Layout of the sources (tools/check-format.sh) =="
tools/check-format.sh || status=1
echo "== Tests (build) =="
if run_suite build -O2 -DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=ON; then
    echo "== Test programs run whole (build) =="
    start=$SECONDS
    tools/test-whole.sh build || status=1
    echo "build: test programs whole $((SECONDS - start)) s"
else
    status=1
fi
echo "== Tests with sanitizers (build-asan) =="
run_suite build-asan -O1 -DVL_SANITIZE=ON -DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=OFF || status=1

if [ $status -eq 0 ]; then
    echo "All tests passed in both builds."
else
    echo "Some tests FAILED."
fi
exit $status

#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: in the normal build and
# with AddressSanitizer and UndefinedBehaviorSanitizer. Exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh test || exit 1
jobs=$(nproc)

run_suite() {
    local dir=$1
    shift
    cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null &&
        cmake --build "$dir" -j"$jobs" >"$dir.build.log" 2>&1 ||
        { tail -n 50 "$dir.build.log"; return 1; }
    (cd "$dir" && ctest -j"$jobs" --output-on-failure --timeout 300)
}

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
export LSAN_OPTIONS=suppressions=$PWD/tools/lsan.supp:print_suppressions=0

status=0
echo "== Tests (build) =="
run_suite build -DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=ON || status=1
echo "== Tests with sanitizers (build-asan) =="
run_suite build-asan -DVL_SANITIZE=ON -DVL_BUILD_TESTS=ON -DVL_BUILD_BENCH=OFF || status=1

if [ $status -eq 0 ]; then
    echo "All tests passed in both builds."
else
    echo "Some tests FAILED."
fi
exit $status

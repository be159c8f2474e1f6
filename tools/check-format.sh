#!/usr/bin/env bash
# Checks that the C++ sources of the engine, the game, the tests and the examples are laid out
# as the committed .clang-format says; prints each difference and exits non-zero if there is
# one. To fix a file: clang-format-14 -i FILE.
set -uo pipefail
cd "$(dirname "$0")/.."
format=$(command -v clang-format-14 || command -v clang-format) ||
    { echo "check-format.sh: clang-format-14 is not installed" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' | grep -z -E '^(engine|game|tests|examples)/' |
    xargs -0 -r "$format" --dry-run -Werror --style=file

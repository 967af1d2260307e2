#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the optimised build with warnings as
# errors (all tests, screen tests under Xvfb), then the sanitizer build of the unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
echo "== format check =="
bash scripts/check-format.sh
bash scripts/check-layers.sh
echo "== ci build =="
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
echo "== ci tests =="
ctest --preset ci -j "$jobs"
echo "== sanitizer build =="
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "== sanitizer tests =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

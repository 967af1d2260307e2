#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test: the optimised build with warnings as
# errors (all tests, screen tests under Xvfb), then the sanitizer build of the unit tests.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)
# ccache keys ignore the build folder, so the out-of-tree build below takes the ci build's objects.
export CCACHE_NOHASHDIR=1
echo "== format check =="
bash scripts/check-format.sh
bash scripts/check-layers.sh
echo "== ci build =="
cmake --preset ci >/dev/null
cmake --build --preset ci -j "$jobs"
echo "== ci tests =="
ctest --preset ci -j "$jobs"
echo "== out-of-tree build =="
# Its programs find their content without the source tree above them. The ci build's flags, so
# its objects come from ccache: only the links cost.
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTB_WERROR=ON >/dev/null
cmake --build "$out" -j "$jobs" --target tankbattle menu_tests
ctest --test-dir "$out" -R '^menu_tests$' --output-on-failure
(cd / && "$out/src/app/tankbattle" --headless --frames 60 --data-dir "$out/data" | tail -n 1)
echo "== sanitizer build =="
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
echo "== sanitizer tests =="
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset asan -j "$jobs"

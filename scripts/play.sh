#!/usr/bin/env bash
# Installs what is missing, builds the release game and its navmeshes (not the tests) and opens
# its window. Extra arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tankbattle navmeshes
exec ./build/release/src/app/tankbattle "$@"

#!/usr/bin/env bash
# Builds the release game and its navmeshes and makes the Debian package with cpack
# (packaging/CMakeLists.txt). Prints the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)" --target tankbattle navmeshes
(cd build/release && cpack >/dev/null)
ls build/release/tankbattle_*.deb

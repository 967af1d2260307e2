#!/usr/bin/env bash
# An installed game moved to another folder still runs: it finds its content and baked navmeshes
# beside its program, not in the build tree. Also: a battlefield that does not load fails the run.
# Usage: MovedInstall.sh BUILD_DIR [EMULATOR...]
set -euo pipefail
build="$1"
shift
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/installed" >/dev/null
mv "$work/installed" "$work/moved"
mkdir -p "$work/data" "$work/empty"
cd /
game=("$@" "$work/moved/bin/tankbattle")

out="$("${game[@]}" --headless --autoplay --world Winter --difficulty Easy --battles 1 --seed 2 --max-frames 300 \
  --data-dir "$work/data" 2>"$work/err.log")" || {
  cat "$work/err.log" >&2
  echo "moved install: the battle run failed" >&2
  exit 1
}
if ! grep -q '"frames":300' <<<"$out" || grep -q "cannot load" "$work/err.log"; then
  echo "moved install: the battle did not run: $out" >&2
  cat "$work/err.log" >&2
  exit 1
fi
# The baked meshes were found: nothing was baked into the user's cache.
if [ -n "$(find "$work/data" -name '*.bin' -path '*navmesh*' 2>/dev/null)" ]; then
  echo "moved install: the navmesh was baked again instead of read from the install" >&2
  exit 1
fi

status=0
"${game[@]}" --headless --autoplay --world Winter --battles 1 --content "$work/empty" --data-dir "$work/data" \
  >/dev/null 2>&1 || status=$?
if [ "$status" -ne 2 ]; then
  echo "moved install: a battlefield that does not load exited $status, not 2" >&2
  exit 1
fi
echo "moved install: runs from $work/moved"

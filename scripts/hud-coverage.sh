#!/usr/bin/env bash
# How much of the battle screen the HUD covers: each battlefield at each screen size is rendered
# twice by the game itself, the same frame of the same seed, once as played and once with
# --no-hud (every screen-space canvas off), and tools/hudcoverage counts the pixels the HUD
# changed by more than 24 of 255. Prints one line per size and battlefield; with a third
# argument keeps the pictures and the maps of covered pixels there.
# Usage: scripts/hud-coverage.sh [build-dir] [frames] [keep-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
frames="${2:-150}"
keep="${3:-}"
game="$build/src/app/tankbattle"
measure="$build/tools/hudcoverage/hudcoverage"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
[ -n "$keep" ] && mkdir -p "$keep"
render() {  # size dpi battlefield out [--no-hud]
    local size="$1" dpi="$2" field="$3" out="$4"
    shift 4
    local run="$work/run-$(basename "$out" .png)"
    mkdir -p "$run"
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "$game" --scene "$field" --width "${size%x*}" \
        --height "${size#*x}" --dpi "$dpi" --quality 4 --seed 7 --frames "$frames" --prefs "$run/prefs.sqlite" \
        --data-dir "$run" --screenshot "$out" "$@" >/dev/null 2>&1
}
printf '%-10s %-12s %s\n' size battlefield coverage
for screen in 800x480@233 1280x720@96 2400x1080@400; do
    size="${screen%@*}" dpi="${screen#*@}"
    for field in Battlefield Winter; do
        with="$work/$field-$size.png" without="$work/$field-$size-nohud.png"
        render "$size" "$dpi" "$field" "$with" &
        render "$size" "$dpi" "$field" "$without" --no-hud &
        wait
        map=()
        [ -n "$keep" ] && map=(--map "$keep/$field-$size-map.png") && cp "$with" "$without" "$keep/"
        printf '%-10s %-12s %s\n' "$size" "$field" "$("$measure" "$with" "$without" "${map[@]}")"
    done
done

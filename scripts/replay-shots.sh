#!/usr/bin/env bash
# Pictures of the replay viewer: at 800x480, 1280x720 and 2400x1080 (233, 96 and 400 dpi), plays
# a short battle in the window from the menu (recorded as every window battle is), then opens its
# replay behind a tank and in the player's view. A replay lays the HUD out for the screen it was
# played on, so each size records its own. Usage:
# scripts/replay-shots.sh [game] [out-dir]   (default build/ci/src/app/tankbattle, docs/screens)
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/ci/src/app/tankbattle}"
out="${2:-docs/screens}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}"
cat >"$work/battle.txt" <<'SCRIPT'
4.5 click MenuCanvas/TopBar/BattlefieldTab
6.9 click MenuCanvas/BattlefieldPage/PlayButton
11.0 key W down
13.0 drag 0.62 0.5 0.72 0.46 0.8
14.0 key Space down
14.3 key Space up
17.0 key W up
17.5 key A down
18.5 key A up
19.0 key Space down
19.3 key Space up
23.0 quit
SCRIPT
for screen in 800x480@233 1280x720@96 2400x1080@400; do
    size="${screen%@*}" dpi="${screen#*@}"
    w="${size%x*}" h="${size#*x}"
    rm -rf "$work/data/replays"
    "$game" --width "$w" --height "$h" --dpi "$dpi" --prefs "$work/prefs-$size.sqlite" --data-dir "$work" \
        --script "$work/battle.txt" >/dev/null 2>&1
    replay="$(ls "$work"/data/replays/*.tbreplay | head -1)"
    for view in follow game; do
        "$game" --replay "$replay" --replay-view "$view" --frames 240 --width "$w" --height "$h" --dpi "$dpi" \
            --data-dir "$work" --screenshot "$out/replay-$view-$size.png" >/dev/null 2>&1
    done
done
# 256 colours, 2400x1080 at half size, when the palette tool is built beside the game.
shrink="$(dirname "$game")/../../tools/pngpalette/pngpalette"
if [ -x "$shrink" ]; then
    for picture in "$out"/replay-*.png; do
        half=()
        [[ "$picture" == *2400x1080* ]] && half=(--half)
        "$shrink" "$picture" "$picture.small.png" "${half[@]}" && mv "$picture.small.png" "$picture"
    done
fi
ls "$out"/replay-*.png

#!/usr/bin/env bash
# Pictures of the game's screens, made by the game itself from a script: the intro, the garage
# with two models, the battlefield cards, the settings page and the loading page, each at
# 800x480 and 2400x1080, laid out for phones of those sizes (233 and 400 dpi). The small 800x480 ones are the README's (docs/screens/); the others go
# to the folder given (default build/screens). Usage: scripts/screenshots.sh [game] [out-dir]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/ci/src/app/tankbattle}"
out="${2:-build/screens}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out" docs/screens
for screen in 800x480@233 2400x1080@400; do
    size="${screen%@*}" dpi="${screen#*@}"
    w="${size%x*}" h="${size#*x}"
    dir="$out/$size"
    mkdir -p "$dir"
    cat >"$work/script.txt" <<SCRIPT
0.85 shot $dir/intro.png
3.6 shot $dir/garage.png
3.7 click MenuCanvas/GaragePage/Next
3.8 click MenuCanvas/GaragePage/Next
4.4 shot $dir/garage-locked.png
4.5 click MenuCanvas/TopBar/BattlefieldTab
5.1 click MenuCanvas/BattlefieldPage/Cards/CardSummertank
5.7 shot $dir/battlefields.png
5.8 click MenuCanvas/SettingsButton
6.4 shot $dir/settings.png
6.5 click "MenuCanvas/SettingsPage/Window/Close"
6.9 click MenuCanvas/BattlefieldPage/PlayButton
6.93 shot $dir/loading.png
7.2 quit
SCRIPT
    rm -f "$work/prefs.sqlite"
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "$game" --width "$w" --height "$h" --dpi "$dpi" --quality 4 \
        --prefs "$work/prefs.sqlite" --data-dir "$work" --script "$work/script.txt" >/dev/null 2>&1
    ls "$dir"/*.png
done
cp "$out/800x480/"*.png docs/screens/

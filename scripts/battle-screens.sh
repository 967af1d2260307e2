#!/usr/bin/env bash
# Pictures of the battle screen, made by the game itself from scripts, at 800x480 (233 dpi),
# 1280x720 (96 dpi) and 2400x1080 (400 dpi): the chase view and the gun sight on Battlefield and
# Winter, the pause menu, the settings popup and the three result pages, then the battle again
# with the left-handed HUD and the colour-blind colours switched on through the popup. The
# result pages come from scene files made from Battlefield: a clock of 3 s (a real time-out), no
# enemies (a real win) and the loss page opened from the start (a staged loss, the page as the
# battle opens it). Shrunk to 256 colours (2400x1080 at half size) into docs/screens/battle.
# Usage: scripts/battle-screens.sh [build-dir] [WxH@DPI ...]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build/ci}"
shift || true
sizes=("${@:-800x480@233 1280x720@96 2400x1080@400}")
game="$build/src/app/tankbattle"
shrink="$build/tools/pngpalette/pngpalette"
out=docs/screens/battle
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"
hud=Battle/HUD
popup=$hud/PausePopup/Panel
scenefile() {  # name python-override
    python3 - "$work/$1.json" "$2" <<'PY'
import json, sys
scene = json.load(open("content/scenes/Battlefield.json"))
for o in scene["objects"]:
    if o.get("template") == "Battle/Battle":
        o["overrides"].update(json.loads(sys.argv[2]))
json.dump(scene, open(sys.argv[1], "w"))
PY
}
scenefile TimeOut '{"HUD:ScreenUIAdriputes": {"fields": {"timerValue": 3}}}'
scenefile Win '{"EnemySpawner:Spawner": {"fields": {"SpawnPositions": []}}}'
scenefile Loss '{"HUD/gameOver": {"active": true}}'
run() {  # size dpi scene frames script
    local size="$1" dpi="$2" scene="$3" frames="$4" script="$5" dir
    dir="$(mktemp -d -p "$work")"
    local where=(--scene "$scene")
    [[ "$scene" == *.json ]] && where=(--scene-file "$scene")
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "$game" "${where[@]}" --width "${size%x*}" --height "${size#*x}" \
        --dpi "$dpi" --quality 4 --seed 7 --frames "$frames" --prefs "$dir/prefs.sqlite" --data-dir "$dir" \
        --script "$script" >"$dir/out.txt" 2>&1 || { echo "  $scene at $size: exit $?" >&2; tail -3 "$dir/out.txt" >&2; }
}
for screen in ${sizes[*]}; do
    size="${screen%@*}" dpi="${screen#*@}" shots="$work/$size"
    mkdir -p "$shots"
    for variant in plain left-colourblind; do
        start=0.5 pre=""
        if [ "$variant" != plain ]; then
            start=3.0
            pre="0.5 click $hud/Controls/Top/PauseButton
0.9 click $hud/GameMenu/Panel/Settings
1.4 click $popup/Rows/PlayerOptions/LeftHanded
1.6 click $popup/Rows/PlayerOptions/ColourBlind
1.9 shot $shots/$variant-settings.png
2.0 click $popup/Close
2.5 click $hud/GameMenu/Panel/Continue"
        fi
        at() { python3 -c "print(round($start + $1, 2))"; }
        for field in Battlefield Winter; do
            pages=""
            [ "$variant$field" = plainBattlefield ] && pages="$(at 4.7) click $hud/Controls/Top/PauseButton
$(at 5.4) shot $shots/plain-pause.png
$(at 5.5) click $hud/GameMenu/Panel/Settings
$(at 6.3) shot $shots/plain-settings.png"
            cat >"$work/script.txt" <<SCRIPT
$pre
$(at 3.5) shot $shots/$variant-$field-chase.png
$(at 3.6) click $hud/Controls/Weapons/Zoom
$(at 4.4) shot $shots/$variant-$field-sight.png
$(at 4.5) click $hud/Controls/Weapons/Zoom
$pages
$(at 6.4) quit
SCRIPT
            run "$size" "$dpi" "$field" 2000 "$work/script.txt"
        done
    done
    for page in TimeOut Win Loss; do
        printf '5.5 shot %s\n5.6 quit\n' "$shots/plain-$page.png" >"$work/script.txt"
        run "$size" "$dpi" "$work/$page.json" 2000 "$work/script.txt"
    done
    half=()
    [ "$size" = 2400x1080 ] && half=(--half)
    mkdir -p "$out/$size"
    for picture in "$shots"/*.png; do
        "$shrink" "$picture" "$out/$size/$(basename "$picture")" "${half[@]}"
    done
    ls "$out/$size"
done
du -sh "$out"

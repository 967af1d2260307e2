#!/usr/bin/env bash
# Renders the picture on each battlefield card of the menu from the battle scene itself: the
# scene's own ground, sky, light and obstacles (without the battle systems and their HUD) seen
# from a camera over the player's side, for every battlefield of content/assets/Battlefields.json,
# into the picture its entry names (content/textures/cards/<Scene>.png); run it again after
# changing or adding a battlefield. Usage: scripts/render-cards.sh [path/to/tankbattle]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/ci/src/app/tankbattle}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r content "$work/content"
# Every battlefield of the list, with the picture its card shows: "scene card" per line.
python3 - content/assets/Battlefields.json >"$work/battlefields.txt" <<'PY'
import json, sys
for entry in json.load(open(sys.argv[1]))["fields"]["battlefields"]:
    print(entry["scene"], entry["card"])
PY
while read -r scene card; do
    python3 - "$work/content/scenes" "$scene" <<'PY'
import json, sys
folder, name = sys.argv[1], sys.argv[2]
with open(f"{folder}/{name}.json") as f:
    scene = json.load(f)
# Keep what the battlefield is made of; drop the battle template (systems, tanks, HUD).
scene["objects"] = [o for o in scene["objects"] if not o.get("template", "").startswith("Battle/")]
scene["name"] = "Card" + name
scene["objects"].append({"name": "CardCamera", "tag": "MainCamera", "position": [10, 34, -95],
                         "rotation": [24, -8, 0],
                         "components": [{"type": "host.Camera", "fields": {"fieldOfView": 50, "farClipPlane": 400}}]})
with open(f"{folder}/Card{name}.json", "w") as f:
    json.dump(scene, f)
PY
    SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" "$game" --content "$work/content" --scene "Card$scene" \
        --frames 3 --quality 4 --width 480 --height 270 --prefs "$work/prefs.sqlite" --data-dir "$work" \
        --screenshot "content/$card" </dev/null >/dev/null 2>&1
    echo "content/$card"
done <"$work/battlefields.txt"

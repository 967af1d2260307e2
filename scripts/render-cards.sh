#!/usr/bin/env bash
# Renders the picture on each battlefield card of the menu from the battle scene itself: the
# scene's own ground, sky, light and obstacles (without the battle systems and their HUD) seen
# from a camera over the player's side. Writes content/textures/cards/<Scene>.png; run it again
# after changing a battlefield. Usage: scripts/render-cards.sh [path/to/tankbattle]
set -euo pipefail
cd "$(dirname "$0")/.."
game="${1:-build/ci/src/app/tankbattle}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r content "$work/content"
for scene in Battlefield TankDesertScene Summertank Winter; do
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
        --screenshot "content/textures/cards/$scene.png" >/dev/null 2>&1
    echo "content/textures/cards/$scene.png"
done

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/content/Reflect.h"
#include "host/ui/Sprite.h"
#include "state/SingletonAsset.h"

// One battlefield: its battle scene and its card in the menu.
struct BattlefieldEntry {
    std::string scene;  // the battle scene's name (content/scenes/<scene>.json)
    std::string title;  // the card's caption
    host::Sprite card;  // the card's picture (scripts/render-cards.sh renders it from the scene)

    static void reflect(host::Reflector<BattlefieldEntry>& r);
};

namespace Quorvan {

// Every battlefield (assets/Battlefields.json), in the order of the menu's cards and of
// TankWorlds. The menu, the command line, balancing runs, benchmarks and tests read it.
class Battlefields final : public SingletonAsset<Battlefields> {
public:
    std::vector<BattlefieldEntry> battlefields;

    // The packaged list (registered on first use), or none when the file is missing or bad.
    static Battlefields* instance();
    // The scene names, in order; empty without the list.
    static std::vector<std::string> sceneNames();
    // Position of the battlefield of that scene, or -1.
    int indexOf(std::string_view scene) const;

    static void reflect(host::Reflector<Battlefields>& r);
};

}  // namespace Quorvan

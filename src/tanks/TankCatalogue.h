#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/content/Reflect.h"
#include "host/content/TemplateRef.h"
#include "state/SingletonAsset.h"

// One tank model and every name the game knows it by.
struct TankCatalogueEntry {
    int tankId = 0;                    // the Tank's tankId in its templates; the garage model's ID
    std::string tankName;              // display name
    int health = 0;                    // health points
    int price = 0;                     // game money
    float speed = 0;                   // m/s
    int gunDamage = 0;                 // damage of the gun
    std::string style;                 // garage look: the host.TankModel style of its Tanks/ template
    host::TemplateRef playerTemplate;  // "PlayerTanks/Tank_player (6)": the player's tank in battle
    host::TemplateRef enemyTemplate;   // "EnemyTanks/M4A1": the enemy spawner's
    host::TemplateRef teamTemplate;    // "TeamTanks/M4A1": the teammates spawner's

    // The player template's name under PlayerTanks/: the garage model's object name and the
    // settings' currentTankName.
    std::string playerName() const;

    static void reflect(host::Reflector<TankCatalogueEntry>& r);
};

namespace Quorvan {

// The tank models (assets/TankCatalogue.json), in garage order, which is also the spawners'
// order from weakest to strongest. GarageTankParameters looks the values up here; the garage
// and the spawners take their models and templates from it.
class TankCatalogue final : public SingletonAsset<TankCatalogue> {
public:
    std::vector<TankCatalogueEntry> tanks;

    // The packaged catalogue (registered on first use), or none when the file is missing or bad.
    static TankCatalogue* instance();
    const TankCatalogueEntry* byId(int tankId) const;
    // By the player template's name ("Tank_player (6)").
    const TankCatalogueEntry* byPlayerName(std::string_view name) const;
    std::vector<std::string> playerNames() const;
    // The spawner templates of one side, in catalogue order.
    std::vector<host::TemplateRef> enemyTemplates() const;
    std::vector<host::TemplateRef> teamTemplates() const;

    static void reflect(host::Reflector<TankCatalogue>& r);
};

}  // namespace Quorvan

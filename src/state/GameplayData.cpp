/*
 * Keeps the tank lists of a battle: startBattle empties both, then addEnemy and removeEnemy
 * maintain the enemy list.
 */
#include "state/GameplayData.h"

#include <algorithm>

#include "tanks/Tank.h"

namespace Quorvan {

void GameplayData::startBattle() {
    enemies.clear();
    teammates.clear();
}

void GameplayData::addEnemy(Tank& tank) { enemies.emplace_back(&tank); }

void GameplayData::removeEnemy(const Tank& tank) {
    // Tanks match by address. An unlisted tank changes nothing, and one added twice remains once.
    const auto it =
        std::find_if(enemies.begin(), enemies.end(), [&](const host::Ref<Tank>& e) { return e.get() == &tank; });
    if (it != enemies.end()) enemies.erase(it);
}

void GameplayData::reflect(host::Reflector<GameplayData>& r) {
    r.field("lastLandedPosition", &GameplayData::lastLandedPosition)
        .field("playerHealth", &GameplayData::playerHealth)
        .field("playreSpeed", &GameplayData::playreSpeed);
}

}  // namespace Quorvan

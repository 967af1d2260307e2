#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "state/SingletonAsset.h"

class Tank;

namespace Quorvan {

// Battle data kept as an asset; the live counts the battle uses are in GameControl.
class GameplayData final : public SingletonAsset<GameplayData> {
public:
    host::Vec3 lastLandedPosition{0};
    float playerHealth = 0;
    float playreSpeed = 0;
    std::vector<host::Ref<Tank>> enemies;
    std::vector<host::Ref<Tank>> teammates;

    void startBattle();
    void addEnemy(Tank& tank);
    void removeEnemy(const Tank& tank);  // the first entry of it
    int enemyCount() const { return static_cast<int>(enemies.size()); }

    static void reflect(host::Reflector<GameplayData>& r);
};

}  // namespace Quorvan

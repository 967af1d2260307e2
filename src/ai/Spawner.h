#pragma once

#include <memory>
#include <vector>

#include "host/content/Reflect.h"
#include "host/content/TemplateRef.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/core/Transform.h"
#include "state/Enums.h"

namespace host {
class Material;
}

// Creates one side's tanks from its templates when the battle starts, choosing the models by
// difficulty, and reports every 5 s how many of them are still alive; switches the shared tank
// materials' emission for night mode.
class Spawner final : public host::Behaviour {
public:
    static constexpr float kCountPeriod = 5.0f;  // s between live counts

    bool SpawnOnStart = true;                              // take the tank count from the battle state
    std::vector<host::TemplateRef> Object;                 // tank templates, weakest to strongest
    bool catalogueTemplates = false;                       // Object from the tank catalogue, for this side
    int MaxSpwawn = 3;                                     // tanks to create
    std::vector<host::Ref<host::SceneObject>> spwnedList;  // every tank created, live or not
    Enums::SpawnerType _spawnerType = Enums::SpawnerType::Enemy;
    host::Color TankColor = host::colors::kBlack;               // emission in night mode
    std::vector<std::shared_ptr<host::Material>> TankMaterial;  // shared by every tank built from them
    std::vector<host::Ref<host::Transform>> SpawnPositions;     // where the i-th tank is created
    int randMin = 0;                                            // lowest template index drawn (included)
    int randMax = 0;                                            // template index bound (excluded)
    int SpawnObjectsCount = 0;                                  // tanks created so far; never decreases
    int ObjectsNumber = 0;                                      // live tanks at the last existence check

    // Creates the missing tanks, one per spawn position, sides set.
    void Spawn();
    // MaxSpwawn from the battle state's chosen count for this side.
    void PlayersBalance();
    // Writes this side's live count into the battle state (timed call, every 5 s).
    void PlayersCount();
    // ObjectsNumber = live entries of spwnedList.
    void ObjectExistCheck();
    // Night: the materials glow in TankColor.
    void reColor();
    // Day: black emission.
    void defaultColor();

    static void reflect(host::Reflector<Spawner>& r);
    const host::MethodTable& methods() const override;

    // Whenever enabled: back to day emission.
    void OnEnable() override;
    // Before the first frame: difficulty, counting, spawning.
    void OnStart() override;
    // Every frame: follows the world's night flag.
    void OnUpdate() override;

private:
    int liveCount() const;

    bool night_ = false;  // the materials glow
};

// Notes
// - The difficulty table: randMin from (0, 2, 3) by level - 1, randMax = level * 2, so Easy draws
//   templates 0..1, Medium 2..3, Hard 3..5. Another level leaves both at 0 (template 0). Hard's
//   window reaches the end of a longer list, so a tank added to the catalogue takes part.
// - Starting zeroes this side's live count only and counts it right after spawning, so the
//   battle rules never see an empty enemy side before the first count (a win in the first frame).

#pragma once

#include <memory>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "state/Enums.h"

namespace host {
class Material;
}

// Creates one side's tanks and keeps its live count; switches the tank materials' emission for
// night mode.
class Spawner final : public host::Behaviour {
public:
    Enums::SpawnerType _spawnerType = Enums::SpawnerType::Enemy;
    host::Color TankColor = host::colors::kBlack;               // emission in night mode
    std::vector<std::shared_ptr<host::Material>> TankMaterial;  // shared by every tank built from them

    // Night: the materials glow in TankColor.
    void reColor();
    // Day: black emission.
    void defaultColor();

    static void reflect(host::Reflector<Spawner>& r);

    // Whenever enabled: back to day emission.
    void OnEnable() override;
};

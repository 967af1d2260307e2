#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/render/Terrain.h"

namespace host {
template <class T>
class Reflector;
}

// Sets the children of its object (crates, barrels, rocks) down on the demo ground when the
// scene starts: each rests its mesh's lowest point on the ground under it, sunk by a share of
// its height so rounded shapes sit in the soil.
class DemoSnapToGround final : public host::Behaviour {
public:
    host::Ref<host::Terrain> terrain;
    float sink = 0.0f;  // share of each child's height below the ground, 0..1

    static void reflect(host::Reflector<DemoSnapToGround>& r);

    // Once, before the first update: places the children.
    void OnStart() override;
};

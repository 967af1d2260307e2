#pragma once

#include "host/core/Component.h"

namespace host {
template <class T>
class Reflector;
}

// Sets its object on the battlefield's ground when created: the object keeps its x and z and takes
// the ground's height there plus `lift`. Props and spawn points are written in a scene by their
// place on the map; the generated ground decides how high that is.
class BattlefieldGroundSnap final : public host::Component {
public:
    float lift = 0.0f;  // m above the ground; negative sinks the object into it

    // Fields in content files: lift.
    static void reflect(host::Reflector<BattlefieldGroundSnap>& r);

    // Once, when first active: moves the object onto the ground (no ground under it: stays).
    void OnCreate() override;
};

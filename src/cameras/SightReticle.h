#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class Image;
template <class T>
class Reflector;
}  // namespace host

// The gun sight's reticle: its lines turn red while the auto sight holds a target, as the
// weapon's crosshair does, so the zoomed view says at a glance that the gun is on an enemy.
class SightReticle final : public host::Behaviour {
public:
    std::vector<host::Ref<host::Image>> lines;
    host::Color idleColor{1.0f, 1.0f, 1.0f, 0.85f};
    host::Color targetColor{1.0f, 0.15f, 0.1f, 0.95f};

    static void reflect(host::Reflector<SightReticle>& r);

    // Every frame: the colour for the battle state's target.
    void OnUpdate() override;
};

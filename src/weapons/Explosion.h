#pragma once

#include <vector>

#include "host/audio/AudioClip.h"
#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace ZelkWeaponSystem {

// Part of a hit effect: each time the effect appears, pushes the bodies nearby and plays a
// random blast sound. It harms nothing.
class Explosion final : public host::Behaviour {
public:
    int Force = 0;   // N at the centre
    int Radius = 0;  // m
    std::vector<host::Ref<host::AudioClip>> Sounds;

    static constexpr float kUpwardsModifier = 3.0f;  // m

    static void reflect(host::Reflector<Explosion>& r);

    // Whenever enabled (each spawn): the push and the sound.
    void OnEnable() override;
};

}  // namespace ZelkWeaponSystem

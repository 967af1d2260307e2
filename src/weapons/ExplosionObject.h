#pragma once

#include <vector>

#include "host/audio/AudioClip.h"
#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/SpawnTemplate.h"

namespace ZelkWeaponSystem {

// Part of a hit effect: each time the effect appears, throws debris pieces about and plays a
// random sound unless sound effects are off.
class ExplosionObject final : public host::Behaviour {
public:
    host::Vec3 Force{0};     // N, random push range per axis
    SpawnTemplate Template;  // a debris piece
    int Num = 0;             // pieces
    int Scale = 20;
    std::vector<host::Ref<host::AudioClip>> Sounds;
    float LifeTimeObject = 2.0f;  // s
    bool RandomScale = false;

    static void reflect(host::Reflector<ExplosionObject>& r);

    // Whenever enabled (each spawn): sound and debris.
    void OnEnable() override;
};

}  // namespace ZelkWeaponSystem

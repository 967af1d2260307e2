#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Death handler of a tank: a kill by the player's own tank adds to the score and credits an
// eighth of the dead tank's price to the battle's earnings.
class TankIsDead final : public host::Behaviour {
public:
    int ScorePlus = 1;  // score per kill

    // Receives "OnDead" from the dying tank's health.
    void OnDead();

    static void reflect(host::Reflector<TankIsDead>& r);
    const host::MethodTable& methods() const override;
};

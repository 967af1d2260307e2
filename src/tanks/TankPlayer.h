#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
class Camera;
}
class Tank;

// Marks the player's tank: registers it in the battle state as soon as it is created.
class TankPlayer final : public host::Behaviour {
public:
    bool IsMine = false;                // not read
    host::Ref<host::Camera> FpsCamera;  // the tank's sight camera
    host::Ref<Tank> tank;               // the Tank on this object

    static void reflect(host::Reflector<TankPlayer>& r);

    // On creation: binds the tank and registers as the battle state's tankPlayer, with the tank's
    // turret, main gun and sight camera.
    void OnCreate() override;
};

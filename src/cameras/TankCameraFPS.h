#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"

namespace host {
template <class T>
class Reflector;
}

// On the player tank's sight camera: adds the chase camera's shake to the camera's rest place.
class TankCameraFPS final : public host::Behaviour {
public:
    host::Vec3 positionTemp{0};  // local position at start

    static void reflect(host::Reflector<TankCameraFPS>& /*r*/) {}

    // Before the first frame: keeps the rest place.
    void OnStart() override;
    // Every frame: rest place plus the chase camera's shake, while one is registered.
    void OnUpdate() override;
};

#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
}

// A camera that moves itself: it rides behind the player's turret, rises and falls with the gun's
// elevation, looks at a point ahead of the turret and eases toward its place.
class TankMainCamera final : public host::Behaviour {
public:
    host::Ref<host::Transform> target;    // the player's turret once known
    host::Ref<host::SceneObject> Canon;   // the player's main gun once known
    int Distance = 0;                     // m behind the turret (and ahead of it for the look point)
    host::Vec3 Offset{0, 0.5f, 0};        // raise direction, scaled by the elevation term
    float canonVerticalSensitivity = 11;  // how strongly the gun's elevation lifts the camera
    float Damping = 0.5f;                 // 1/s easing rate
    host::Ref<host::Transform> thisTransform;

    static void reflect(host::Reflector<TankMainCamera>& r);

    // On creation: waits for the player's turret and gun.
    void OnCreate() override;
    // Every frame: eases behind the turret and looks ahead of it.
    void OnUpdate() override;

private:
    host::Routine waitTurret();
};

#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/render/Terrain.h"
#include "host/ui/Joystick.h"

namespace host {
template <class T>
class Reflector;
}

// Drives its tank over the demo ground from an on-screen joystick (which the keyboard's
// WASD/arrows and a gamepad stick drive while no finger holds it): up/down moves, left/right turns.
class DemoTankDriver final : public host::Behaviour {
public:
    host::Ref<host::Joystick> joystick;
    host::Ref<host::Terrain> terrain;
    float maxSpeed = 8.0f;      // m/s
    float turnSpeed = 70.0f;    // degrees/s
    float acceleration = 6.0f;  // m/s^2
    float boundary = 45.0f;     // m from the ground's centre the tank may go

    float speed() const { return speed_; }  // m/s, negative backwards

    static void reflect(host::Reflector<DemoTankDriver>& r);

    // Once, before the first update: reads the heading from the placed tank.
    void OnStart() override;
    // Every frame: steers, moves and sets the tank on the ground.
    void OnUpdate() override;

private:
    float speed_ = 0.0f;
    float yaw_ = 0.0f;  // degrees
};

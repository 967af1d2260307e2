#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

// Equips a bare tank model with the components of its role when the model starts.
class NewTankAdaptation final : public host::Behaviour {
public:
    bool Player = false;
    bool Enemy = false;
    bool Teammates = false;
    host::Ref<host::SceneObject> tank;  // receives the components

    static void reflect(host::Reflector<NewTankAdaptation>& r);

    // Before the first frame: adds the role's components.
    void OnStart() override;

private:
    void addTankSet(host::SceneObject& target);
};

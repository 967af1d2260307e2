#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// A volume that destroys whatever touches it.
class Destroyer final : public host::Behaviour {
public:
    static void reflect(host::Reflector<Destroyer>& r) { (void)r; }

    void OnCollisionEnter(const host::Collision& collision) override;
};

#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Destroys its own object Lifetime seconds (game time) after its first frame.
class LifeTime final : public host::Behaviour {
public:
    float Lifetime = 3;  // s

    static void reflect(host::Reflector<LifeTime>& r);

    // Before the first frame: schedules the destruction.
    void OnStart() override;

private:
    host::Routine destroyLater();
};

#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/render/Terrain.h"

namespace host {
template <class T>
class Reflector;
}

// Drives its tank round a circle over the demo ground, for tanks nobody steers.
class DemoCircleDriver final : public host::Behaviour {
public:
    host::Ref<host::Terrain> terrain;
    host::Vec3 centre{0.0f};  // m, world; the circle's middle
    float radius = 12.0f;     // m
    float speed = 4.0f;       // m/s, negative: the other way round
    float startAngle = 0.0f;  // degrees round the circle from +z

    static void reflect(host::Reflector<DemoCircleDriver>& r);

    // Every frame: moves along the circle, facing the way it goes.
    void OnUpdate() override;

private:
    double travelled_ = 0.0;  // m
};

#pragma once

#include <string>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
}

// Keeps its object (a gun-sight camera) on a part of a tank that is only built at run time,
// such as a generated model's gun: it looks the part up by path under the tank and rides it.
class DemoGunSight final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> tank;
    std::string part = "Turret/Gun";       // path under the tank's model, or under the tank itself
    host::Vec3 offset{0.0f, 0.35f, 0.2f};  // m in the part's frame

    static void reflect(host::Reflector<DemoGunSight>& r);

    // After the movers' updates: takes the part's pose.
    void OnLateUpdate() override;

private:
    host::Ref<host::Transform> found_;
};

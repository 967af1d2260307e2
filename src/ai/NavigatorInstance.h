#pragma once

#include <optional>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
class NavAgent;
}

// The path finder of one computer tank: a separate scene object whose navigation agent walks the
// navmesh toward the driver's goal. The tank copies its heading; the driver pulls it back to the
// tank when they drift apart. Goes away with its tank.
class NavigatorInstance final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> Owner;   // the tank this navigator serves
    host::Ref<host::NavAgent> Navigator;  // the agent on this object (set on the template)

    // Hands the agent the goal at once (nothing without an agent); the goal it already walks to
    // is not asked for again.
    void SetDestination(host::Vec3 target);

    static void reflect(host::Reflector<NavigatorInstance>& r);

    // Before the first frame: the agent on its own object.
    void OnStart() override;
    // Every frame: destroys its own object once the owner is gone.
    void OnUpdate() override;

private:
    std::optional<host::Vec3> handed_;  // the goal the agent took last
    host::Ref<host::NavAgent> handedTo_;
};

#include "ai/NavigatorInstance.h"

#include "host/core/World.h"
#include "host/nav/NavAgent.h"

void NavigatorInstance::SetDestination(host::Vec3 target) {
    if (!Navigator) return;
    // The same goal again keeps the agent's path, as a new request of it would: only the search
    // for the goal's place on the mesh is saved, and that is most of an agent's cost.
    if (handed_ && *handed_ == target && Navigator.get() == handedTo_.get()) return;
    if (Navigator->setDestination(target)) {
        handed_ = target;
        handedTo_ = Navigator;
    } else {
        handed_.reset();
    }
}

void NavigatorInstance::OnStart() { Navigator = getComponent<host::NavAgent>(); }

void NavigatorInstance::OnUpdate() {
    if (!Owner) sceneObject()->world().destroy(*sceneObject());
}

void NavigatorInstance::reflect(host::Reflector<NavigatorInstance>& r) {
    r.field("Owner", &NavigatorInstance::Owner).field("Navigator", &NavigatorInstance::Navigator);
}

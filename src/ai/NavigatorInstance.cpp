#include "ai/NavigatorInstance.h"

#include "host/core/World.h"
#include "host/nav/NavAgent.h"

void NavigatorInstance::SetDestination(host::Vec3 target) {
    if (Navigator) Navigator->setDestination(target);
}

void NavigatorInstance::OnStart() { Navigator = getComponent<host::NavAgent>(); }

void NavigatorInstance::OnUpdate() {
    if (!Owner) sceneObject()->world().destroy(*sceneObject());
}

void NavigatorInstance::reflect(host::Reflector<NavigatorInstance>& r) {
    r.field("Owner", &NavigatorInstance::Owner).field("Navigator", &NavigatorInstance::Navigator);
}

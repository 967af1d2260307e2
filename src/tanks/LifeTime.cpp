/*
 * Starts one routine that waits out Lifetime and then destroys the object it runs on.
 */
#include "tanks/LifeTime.h"

#include "host/core/World.h"

void LifeTime::OnStart() { startRoutine(destroyLater()); }

host::Routine LifeTime::destroyLater() {
    co_await host::WaitSeconds{Lifetime};
    sceneObject()->world().destroy(*sceneObject());
}

void LifeTime::reflect(host::Reflector<LifeTime>& r) { r.field("Lifetime", &LifeTime::Lifetime); }

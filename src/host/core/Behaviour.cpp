/*
 * Holds a behaviour's enabled switch and forwards its routines and timed calls to the schedulers
 * of the world its object lives in. Without a scene object these requests do nothing, and the
 * queries answer false.
 */
#include "host/core/Behaviour.h"

#include "host/core/Log.h"
#include "host/core/World.h"

namespace host {

void Behaviour::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag must be stored first, since the refresh reads it back through isEnabledSelf().
    refreshEnabledState();
}

const MethodTable& Behaviour::methods() const {
    // Static because the caller gets a reference that must outlive the call.
    static const MethodTable none;
    return none;
}

RoutineId Behaviour::startRoutine(Routine routine) {
    SceneObject* owner = sceneObject();
    if (!owner || !owner->activeInHierarchy()) {
        log::warning("routine not started: '{}' is not on an active object", owner ? owner->name() : name());
        // 0 stands for no routine, and isRunning() rejects it without asking the scheduler.
        return 0;
    }
    World& world = owner->world();
    return world.routines().start(*this, std::move(routine), world.clock().frameCount);
}

void Behaviour::stopRoutine(RoutineId id) {
    if (sceneObject()) sceneObject()->world().routines().stop(id);
}

bool Behaviour::isRunning(RoutineId id) const {
    return id != 0 && sceneObject() && sceneObject()->world().routines().isRunning(id);
}

void Behaviour::stopAllRoutines() {
    if (sceneObject()) sceneObject()->world().routines().stopAll(*this);
}

void Behaviour::invoke(std::string_view method, float delay) {
    if (!sceneObject()) return;
    World& world = sceneObject()->world();
    // The deadline is absolute game time: a delay of 2 asked for at time 10 is due at 12, and a
    // time scale of 0 holds it back.
    world.timedCalls().add(*this, method, world.clock().time + delay, 0, false);
}

void Behaviour::invokeRepeating(std::string_view method, float delay, float period) {
    if (!sceneObject()) return;
    World& world = sceneObject()->world();
    world.timedCalls().add(*this, method, world.clock().time + delay, period, true);
}

void Behaviour::cancelInvoke(std::string_view method) {
    if (sceneObject()) sceneObject()->world().timedCalls().cancel(*this, method);
}

void Behaviour::cancelInvoke() {
    if (sceneObject()) sceneObject()->world().timedCalls().cancelAll(*this);
}

bool Behaviour::isInvoking(std::string_view method) const {
    return sceneObject() && sceneObject()->world().timedCalls().pending(*this, method);
}

}  // namespace host

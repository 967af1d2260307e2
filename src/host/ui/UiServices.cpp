/*
 * Finds or adds the four UI services of a world, so a repeated install returns the ones already
 * there.
 */
#include "host/ui/UiServices.h"

#include "host/core/World.h"
#include "host/ui/EventSystem.h"
#include "host/ui/Input.h"
#include "host/ui/TweenRunner.h"
#include "host/ui/UiSystem.h"

namespace host {

namespace {

// The arguments stay lvalues all the way, so a service built from the world receives that world
// and not a copy.
template <class S, class... Args>
S& ensure(World& world, Args&... args) {
    if (S* s = world.service<S>()) return *s;
    return world.addService<S>(args...);
}

}  // namespace

UiServices UiServices::install(World& world) {
    Input& input = ensure<Input>(world);
    EventSystem& events = ensure<EventSystem>(world, world);
    TweenRunner& tweens = ensure<TweenRunner>(world, world);
    UiSystem& ui = ensure<UiSystem>(world, world);
    return {input, events, tweens, ui};
}

}  // namespace host

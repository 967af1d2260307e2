/*
 * Finds the world's NightMode service, adding one if there is none.
 */
#include "state/NightMode.h"

#include "host/core/World.h"

NightMode& NightMode::of(host::World& world) {
    if (NightMode* mode = world.service<NightMode>()) return *mode;
    return world.addService<NightMode>();
}

/*
 * Turns the camera towards its target in each late update, then spins the target itself.
 */
#include "menu/GarageCamera.h"

#include "host/core/Clock.h"
#include "host/core/Transform.h"

void GarageCamera::OnLateUpdate() {
    if (!target) return;
    transform()->lookAt(*target);
    // Scaled by frame time: at 10 degrees per second, a 0.02 s frame turns 0.2 degrees.
    target->rotate(host::math::kUp, host::Time::deltaTime() * damping, host::Space::Self);
}

void GarageCamera::reflect(host::Reflector<GarageCamera>& r) {
    r.field("target", &GarageCamera::target).field("damping", &GarageCamera::damping);
}

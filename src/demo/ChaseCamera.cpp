/*
 * Computes a goal behind and above the target on each call and moves the camera a share of the way
 * there. The start passes a share of 1 to jump to it, and late updates pass one that depends on
 * frame time.
 */
#include "demo/ChaseCamera.h"

#include <cmath>

#include "host/content/Reflect.h"
#include "host/core/Clock.h"

void ChaseCamera::reflect(host::Reflector<ChaseCamera>& r) {
    r.field("target", &ChaseCamera::target).field("distance", &ChaseCamera::distance);
    r.field("height", &ChaseCamera::height).field("lookHeight", &ChaseCamera::lookHeight);
    r.field("followRate", &ChaseCamera::followRate);
}

void ChaseCamera::OnStart() { follow(1.0f); }

// The exponential keeps the easing independent of frame rate: at rate 4, one 0.1 s frame covers
// about 33% of the gap, and so do two of 0.05 s.
void ChaseCamera::OnLateUpdate() { follow(1.0f - std::exp(-followRate * host::Time::deltaTime())); }

void ChaseCamera::follow(float blend) {
    if (!target) return;
    // Behind the target's heading on the level, so slopes do not swing the view.
    host::Vec3 heading = target->forward();
    heading.y = 0.0f;
    // A target pointing straight up or down has no level heading to normalize, so a fixed
    // direction stands in.
    heading = glm::length(heading) > 1e-4f ? glm::normalize(heading) : host::math::kForward;
    const host::Vec3 goal = target->position() - heading * distance + host::Vec3(0.0f, height, 0.0f);
    host::Transform& eye = *transform();
    eye.setPosition(eye.position() + (goal - eye.position()) * blend);
    eye.lookAt(target->position() + host::Vec3(0.0f, lookHeight, 0.0f));
}

/*
 * Answers visibility questions with physics rays and the main camera's projection.
 * nearestVisibleEnemy filters tagged objects by distance, then by radar range or onScreen;
 * onScreen and clearShot both end in unobstructed, one casting from the camera, the other from the
 * caller's point. Nothing is kept between calls.
 */
#include "bot/BotSight.h"

#include <limits>

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/render/Camera.h"

namespace {
constexpr float kAimHeight = 1.2f;  // m above a tank's origin: its hull
constexpr float kMaxView = 250.0f;  // m, farther tanks are a pixel on a phone

// The ray from `from` toward the target ends on the target's own hierarchy, or before it.
bool unobstructed(host::Vec3 from, host::SceneObject& target, const host::SceneObject* ignore) {
    const host::Vec3 to = target.transform().position() + host::Vec3(0, kAimHeight, 0);
    const host::Vec3 delta = to - from;
    const float length = glm::length(delta);
    // Guards the division below: a zero-length delta has no direction.
    if (length < 1e-3f) return true;
    for (const host::RaycastHit& hit : host::Physics::raycastAll(from, delta / length, length)) {
        const host::SceneObject* owner = hit.collider ? &hit.collider->sceneObject()->root() : nullptr;
        // Roots are compared, so a hit on any part of the target's hierarchy does not block. A hit
        // without a collider has a null owner and is skipped when ignore is null.
        if (owner == &target.root() || owner == ignore) continue;
        // Hits in the last half metre are let through: with the target 40 m off, a wall at 39.6 m
        // does not block, one at 39 m does.
        if (hit.distance < length - 0.5f) return false;
    }
    return true;
}
}  // namespace

bool BotSight::onScreen(host::SceneObject& target) {
    const host::Camera* camera = host::Camera::main();
    if (!camera) return false;
    const host::Vec3 p = target.transform().position() + host::Vec3(0, kAimHeight, 0);
    const host::Vec3 v = camera->worldToViewportPoint(p);
    if (v.z <= 0 || v.z > kMaxView || v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return false;
    return unobstructed(camera->transform()->position(), target, nullptr);
}

bool BotSight::clearShot(host::Vec3 from, host::SceneObject& target) { return unobstructed(from, target, nullptr); }

host::SceneObject* BotSight::nearestVisibleEnemy(host::Vec3 eye) {
    host::SceneObject* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (host::SceneObject* enemy : host::World::current().findAllWithTag(kEnemyTag)) {
        const float d = glm::distance(enemy->transform().position(), eye);
        // The cheap test comes first, so the ray cast in onScreen runs only for an enemy that
        // would replace the best so far and is beyond the radar's range.
        if (d >= bestDistance) continue;
        if (d <= kRadarRange || onScreen(*enemy)) {
            best = enemy;
            bestDistance = d;
        }
    }
    return best;
}

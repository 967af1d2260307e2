/*
 * Works out how far each track has run from the change in the body's pose since the last late
 * update, so it does not matter what moves the tank. The start finds belts and wheels by object
 * name and records the first pose. After that, forward motion and turning give one distance for
 * each side, which scrolls its belt texture and rolls its wheels.
 */
#include "demo/TrackScroller.h"

#include <cmath>

#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"

void TrackScroller::reflect(host::Reflector<TrackScroller>& r) {
    r.field("textureMetres", &TrackScroller::textureMetres);
}

void TrackScroller::findParts() {
    sceneObject()->visit(true, [&](const host::SceneObject& o) {
        const bool isLeft = o.name() == "TrackLeft" || o.name() == "WheelsLeft";
        if (!isLeft && o.name() != "TrackRight" && o.name() != "WheelsRight") return true;
        Side& side = isLeft ? left_ : right_;
        // A named object with a renderer is taken as the belt itself; one without is a group whose
        // children are the wheels.
        if (auto* belt = o.getComponent<host::MeshRenderer>()) {
            side.belt = host::Ref<host::MeshRenderer>(belt);
            // The belt's sideways distance from its parent's origin serves as the turning radius,
            // shared by both sides.
            halfTrack_ = std::max(std::abs(o.transform().localPosition().x), 0.1f);
            return true;
        }
        for (host::Transform* wheel : o.transform().children()) {
            side.wheels.emplace_back(wheel);
            if (const auto* r = wheel->getComponent<host::MeshRenderer>(); r && r->mesh())
                side.wheelRadius = std::max((r->mesh()->boundsMax().y - r->mesh()->boundsMin().y) * 0.5f, 0.05f);
        }
        return true;
    });
}

void TrackScroller::OnStart() {
    findParts();
    // Recorded here so that the first late update does not count the placing of the tank as
    // travel.
    lastPosition_ = transform()->position();
    lastYaw_ = host::math::eulerAngles(transform()->rotation()).y;
}

void TrackScroller::OnLateUpdate() {
    const host::Transform& body = *transform();
    const host::Vec3 moved = body.position() - lastPosition_;
    const float yaw = host::math::eulerAngles(body.rotation()).y;
    // The projection drops sideways and vertical slip and comes out negative in reverse.
    const float forward = glm::dot(moved, body.forward());
    // Turning right runs the left belt forward and the right one back.
    const float turn = glm::radians(host::math::deltaAngle(lastYaw_, yaw)) * halfTrack_;
    // With belts 1 m from the middle, a right turn of 0.1 rad on the spot runs the left one 0.1 m
    // and the right one -0.1 m.
    run(left_, forward + turn);
    run(right_, forward - turn);
    lastPosition_ = body.position();
    lastYaw_ = yaw;
}

void TrackScroller::run(Side& side, float distance) {
    side.travel += distance;
    // Seen from the hull the belt's top runs forward, its u grows toward the front.
    if (side.belt) {
        // The offset is kept within one repeat of the texture, however far the tank has driven.
        if (host::Material* m = side.belt->material())
            m->mainTextureOffset.x = std::fmod(-side.travel / textureMetres * m->mainTextureScale.x, 1.0f);
    }
    // Rolling without slip: 0.5 m on a wheel of radius 0.5 m is 1 rad, about 57.3 degrees.
    const float roll = glm::degrees(side.travel / side.wheelRadius);
    for (const auto& wheel : side.wheels) {
        if (wheel) wheel->setLocalRotation(host::math::euler(std::fmod(roll, 360.0f), 0.0f, 0.0f));
    }
}

/*
 * Animates the belts by shifting their texture offsets and the wheels by small rotations. OnCreate
 * finds the Tank whose speed scales both, OnStart gathers the renderers and wheels, and Tank then
 * calls MoveTrack for each driving step. The movement is a fixed amount per call, with no frame
 * time in it.
 */
#include "tanks/TankTrackAnimation.h"

#include "host/core/Log.h"
#include "host/core/Transform.h"
#include "host/render/Material.h"
#include "host/render/Renderer.h"
#include "tanks/Tank.h"

namespace {
constexpr float kScrollPerSpeed = 0.001f;  // texture units per step per m/s of tank speed
constexpr float kWheelPerSpeed = 0.01f;    // quaternion x per step per m/s of tank speed
}  // namespace

void TankTrackAnimation::MoveTrack(host::Vec2 vector, std::optional<bool> directed) {
    // Both belts need a renderer and a material; if either lacks one, the wheels do not turn
    // either.
    if (!render_r || !render_l || !render_r->hasMaterial() || !render_l->hasMaterial()) return;
    const float s = vector.x;
    const float dx = UVDirection.x == 0 ? 0 : s * UVDirection.x;
    const float dy = UVDirection.y == 0 ? 0 : s * UVDirection.y;
    directionRight = 1;
    directionLeft = 1;
    // A hard right turn reverses the right belt and a hard left turn the left one; with no
    // direction both run alike.
    if (directed.has_value()) {
        if (*directed) {
            directionRight = -1;
        } else {
            directionLeft = -1;
        }
    }
    if (player) {
        // A tank speed of 5 gives 0.005, so an input of 1 along a UVDirection component of 1
        // shifts the texture by 0.005 per call.
        const float k = player->TankSpeed * kScrollPerSpeed;
        render_l->material()->mainTextureOffset += host::Vec2{dx * directionLeft * k, dy * directionLeft * k};
        render_r->material()->mainTextureOffset += host::Vec2{dx * directionRight * k, dy * directionRight * k};
        // The wheels rest during a hard turn. Otherwise they follow dy alone, so a UVDirection
        // with y = 0 leaves them still.
        if (!directed.has_value()) {
            // Not normalised on purpose: a small turn about the wheel's local x per step.
            const host::Quat turn(1, dy * player->TankSpeed * kWheelPerSpeed, 0, 0);
            for (const auto& wheel : wheels) {
                if (wheel) wheel->setRotation(wheel->rotation() * turn);
            }
        }
    }
}

// Without a Tank on the same object this stays empty, and MoveTrack moves neither belts nor
// wheels.
void TankTrackAnimation::OnCreate() { player = getComponent<Tank>(); }

void TankTrackAnimation::OnStart() {
    // Emptied first, so the list holds just the container's current children.
    wheels.clear();
    if (TankWhellsContent) {
        for (host::Transform* wheel : TankWhellsContent->children()) wheels.emplace_back(wheel);
    }
    if (!R_rali || !L_rali) {
        host::log::warning("Rali animation is not working, for fix add rali material in script");
        // Returning here leaves both renderers unset, which makes every later MoveTrack call
        // return at its first check.
        return;
    }
    render_l = L_rali->getComponent<host::Renderer>();
    render_r = R_rali->getComponent<host::Renderer>();
}

void TankTrackAnimation::reflect(host::Reflector<TankTrackAnimation>& r) {
    r.field("R_rali", &TankTrackAnimation::R_rali)
        .field("L_rali", &TankTrackAnimation::L_rali)
        .field("UVDirection", &TankTrackAnimation::UVDirection)
        .field("TankWhellsContent", &TankTrackAnimation::TankWhellsContent);
}

/*
 * Moves the main camera in late update, either round a point or behind a tank, and leaves it alone
 * in Game mode. Switching and steering calls only change stored state, which OnLateUpdate turns
 * into a camera pose. The camera's own local pose is saved when it is first taken, for
 * restoreGameCamera to put back.
 */
#include "app/ReplayCamera.h"

#include <algorithm>

#include <fmt/format.h>

#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "tanks/Tank.h"

namespace {

std::vector<Tank*> tanksAlive() {
    std::vector<Tank*> tanks = host::World::current().findAll<Tank>();
    std::erase_if(tanks, [](Tank* t) { return t->isDead(); });
    return tanks;
}

std::string side(const host::SceneObject& tank) {
    if (tank.tag() == "Enemy") return "enemy";
    if (tank.tag() == "Team") return "teammate";
    return "player";
}

}  // namespace

void ReplayCamera::followNext() {
    const std::vector<Tank*> tanks = tanksAlive();
    if (tanks.empty()) return;
    auto it = std::find_if(tanks.begin(), tanks.end(), [this](Tank* t) { return t->sceneObject() == target_.get(); });
    // Wraps round: with tanks A, B and C, B leads to C and C to A. A target no longer among the
    // living also leads to the first.
    Tank* next = (it == tanks.end() || std::next(it) == tanks.end()) ? tanks.front() : *std::next(it);
    target_ = host::Ref<host::SceneObject>(next->sceneObject());
    mode = Mode::Follow;
    // Makes the next update jump to the new tank instead of gliding across the map.
    placed_ = false;
}

// Round the tank followed, else the player's, seen from where the view looks.
void ReplayCamera::orbit() {
    const host::SceneObject* around = target_.get();
    if (!around) {
        for (Tank* t : tanksAlive())
            if (side(*t->sceneObject()) == "player") around = t->sceneObject();
    }
    if (around) centre_ = around->transform().position();
    // With no tank to centre on, OnLateUpdate calls orbit again until one is found.
    centreLater_ = !around;
    if (host::Camera* camera = host::Camera::main()) yaw_ = host::math::eulerAngles(camera->transform()->rotation()).y;
    mode = Mode::Orbit;
}

void ReplayCamera::turn(float yawDegrees, float pitchDegrees) {
    yaw_ += yawDegrees;
    // Stopping short of 90 degrees keeps the view off the vertical, where lookAt has no definite
    // heading.
    pitch_ = std::clamp(pitch_ + pitchDegrees, 5.0f, 85.0f);
}

void ReplayCamera::zoom(float factor) { distance_ = std::clamp(distance_ * factor, 8.0f, 300.0f); }

void ReplayCamera::pan(float right, float forward) {
    // Only the yaw is used, so panning stays level however steep the view is.
    const host::Quat heading = host::math::euler({0, yaw_, 0});
    centre_ += heading * host::Vec3(right, 0, forward);
}

std::string ReplayCamera::describe() const {
    switch (mode) {
        case Mode::Game:
            return "player's view";
        case Mode::Orbit:
            return "free camera";
        case Mode::Follow:
            break;
    }
    const host::SceneObject* tank = target_.get();
    return tank ? fmt::format("following {} ({})", tank->name(), side(*tank)) : "following";
}

void ReplayCamera::restoreGameCamera() {
    host::Camera* camera = moved_.get();
    // Clearing this makes the next takeover save a fresh pose. The mode is not changed, so outside
    // Game mode the next update takes the camera again.
    moved_ = {};
    if (!camera) return;
    camera->transform()->setLocalPosition(gamePosition_);
    camera->transform()->setLocalRotation(gameRotation_);
}

void ReplayCamera::OnLateUpdate() {
    if (mode == Mode::Game) return;
    host::Camera* camera = host::Camera::main();
    if (!camera) return;
    host::Transform& view = *camera->transform();
    if (!moved_.get()) {
        moved_ = host::Ref<host::Camera>(camera);
        gamePosition_ = view.localPosition();
        gameRotation_ = view.localRotation();
    }
    if (mode == Mode::Orbit) {
        if (centreLater_) orbit();  // the battle's first frame has no tanks yet
        const host::Quat turn = host::math::euler({pitch_, yaw_, 0});
        view.setPosition(centre_ - turn * host::math::kForward * distance_);
        view.lookAt(centre_);
        return;
    }
    const host::SceneObject* tank = target_.get();
    // A dead tank stays followed while its object is active. If none is alive, followNext changes
    // nothing, and a missing target leaves the camera where it is.
    if (!tank || !tank->activeInHierarchy()) {
        followNext();
        tank = target_.get();
        if (!tank) return;
    }
    const host::Transform& body = tank->transform();
    host::Vec3 back = body.forward();
    back.y = 0;
    // A tank pointing almost straight up or down has no usable level heading, and normalizing a
    // near-zero vector would give garbage.
    back = glm::length(back) > 1e-3f ? glm::normalize(back) : host::math::kForward;
    const host::Vec3 wanted = body.position() - back * kFollowDistance + host::math::kUp * kFollowHeight;
    // At 60 frames a second this closes about 7% of the gap each frame, and a frame of 0.25 s or
    // more closes it all. Unscaled time keeps the rate independent of the game's time scale.
    const float ease = std::clamp(host::Time::unscaledDeltaTime() * 4.0f, 0.0f, 1.0f);
    followPosition_ = placed_ ? followPosition_ + (wanted - followPosition_) * ease : wanted;
    placed_ = true;
    view.setPosition(followPosition_);
    view.lookAt(body.position() + host::math::kUp * 1.5f);
}

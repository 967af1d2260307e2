#include "demo/DemoPatrol.h"

#include <algorithm>
#include <cmath>

#include "demo/DemoGround.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"

void DemoPatrol::reflect(host::Reflector<DemoPatrol>& r) {
    r.field("terrain", &DemoPatrol::terrain).field("waypoints", &DemoPatrol::waypoints);
    r.field("arriveDistance", &DemoPatrol::arriveDistance).field("turnSpeed", &DemoPatrol::turnSpeed);
}

void DemoPatrol::OnStart() {
    agent_ = host::Ref<host::NavAgent>(getComponent<host::NavAgent>());
    yaw_ = host::math::eulerAngles(transform()->rotation()).y;
    if (!agent_) return;
    // The agent plans and steers; this places the body, so it can tilt on the drawn ground.
    agent_->updatePosition = false;
    agent_->updateRotation = false;
    cruise_ = agent_->speed;
    // The agent comes disabled: joining at load would make the navmesh before the props are set
    // on the ground. Enabled now, it joins after this frame's updates, from the ground it is put on.
    if (terrain) DemoGround::place(*transform(), *terrain, yaw_);
    agent_->setEnabled(true);
    head();
}

void DemoPatrol::head() {
    if (agent_ && !waypoints.empty()) agent_->setDestination(waypoints[static_cast<size_t>(target_)]);
}

void DemoPatrol::OnLateUpdate() {
    if (!agent_ || waypoints.empty()) return;
    host::Transform& body = *transform();
    const host::Vec3 wanted = agent_->desiredVelocity();
    const host::Vec3 at = agent_->nextPosition();
    body.setPosition({at.x, body.position().y, at.z});
    if (std::hypot(wanted.x, wanted.z) > 0.2f) {
        const float off = host::math::deltaAngle(yaw_, glm::degrees(std::atan2(wanted.x, wanted.z)));
        const float step = turnSpeed * host::Time::deltaTime();
        yaw_ += std::clamp(off, -step, step);
        // Tracks do not slide sideways: slow down until the hull points where the path goes.
        agent_->speed = cruise_ * std::max(0.15f, std::cos(glm::radians(std::min(std::abs(off), 90.0f))));
    }
    if (terrain) {
        DemoGround::place(body, *terrain, yaw_);
    } else {
        body.setRotation(host::math::euler(0.0f, yaw_, 0.0f));
    }

    if (agent_->pathPending() || !agent_->isOnNavMesh()) return;
    const host::Vec3 goal = waypoints[static_cast<size_t>(target_)];
    if (std::hypot(goal.x - at.x, goal.z - at.z) > arriveDistance) return;
    ++reached_;
    target_ = (target_ + 1) % static_cast<int>(waypoints.size());
    head();
}

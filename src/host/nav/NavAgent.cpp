/*
 * Passes a component's requests on to its agent in the NavigationSystem's crowd and covers the
 * time before that agent exists. OnEnable looks up the service and joins it; until placed() holds,
 * a destination is only stored and the queries fall back to defaults. Once placed, calls go to the
 * crowd under crowdId_. Agent positions lose baseOffset on the way in and regain it on the way
 * out.
 */
#include "host/nav/NavAgent.h"

#include <limits>

#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/nav/NavCrowd.h"
#include "host/nav/NavigationSystem.h"

namespace host {

void NavAgent::reflect(Reflector<NavAgent>& r) {
    r.field("speed", &NavAgent::speed).field("acceleration", &NavAgent::acceleration);
    r.field("angularSpeed", &NavAgent::angularSpeed).field("stoppingDistance", &NavAgent::stoppingDistance);
    r.field("radius", &NavAgent::radius).field("height", &NavAgent::height).field("baseOffset", &NavAgent::baseOffset);
    r.field("avoidOthers", &NavAgent::avoidOthers).field("avoidanceQuality", &NavAgent::avoidanceQuality);
    r.field("updatePosition", &NavAgent::updatePosition).field("updateRotation", &NavAgent::updateRotation);
}

NavAgentParams NavAgent::params() const {
    NavAgentParams p;
    p.radius = radius;
    p.height = height;
    p.speed = speed;
    p.acceleration = acceleration;
    p.stoppingDistance = stoppingDistance;
    p.avoidOthers = avoidOthers;
    p.avoidanceQuality = avoidanceQuality;
    return p;
}

// While the agent is unplaced, true only means the target was stored; nothing has been checked
// against the mesh yet.
bool NavAgent::setDestination(Vec3 target) {
    requested_ = target;
    if (!placed()) {
        hasRequest_ = system_ != nullptr;
        return hasRequest_;
    }
    // A request stored earlier is now outdated; left set, it would keep pathPending() true and
    // remainingDistance() infinite.
    hasRequest_ = false;
    return system_->crowd()->setDestination(crowdId_, target);
}

Vec3 NavAgent::destination() const {
    if (placed() && system_->crowd()->hasDestination(crowdId_)) return system_->crowd()->destination(crowdId_);
    return requested_;
}

void NavAgent::resetPath() {
    hasRequest_ = false;
    if (placed()) system_->crowd()->clearDestination(crowdId_);
}

void NavAgent::setStopped(bool stopped) {
    stopped_ = stopped;
    if (placed()) system_->crowd()->setStopped(crowdId_, stopped);
}

bool NavAgent::warp(Vec3 position) {
    if (!system_) return false;
    // Lets a warp right after enabling work instead of failing until the next placement.
    if (!placed()) system_->placeWaitingAgents();
    if (!placed()) return false;
    // With baseOffset 1, a warp to y = 3 asks the crowd for y = 2, and the object is written 1 m
    // above the mesh point found.
    const Vec3 lift(0.0f, baseOffset, 0.0f);
    const bool onMesh = system_->crowd()->warp(crowdId_, position - lift);
    movedByCode_ = false;
    if (updatePosition && sceneObject()) {
        // The flag stops onTransformChanged() from taking this write for a move by code.
        writing_ = true;
        // Without mesh in reach the object still goes to the requested position, although the
        // result is false.
        transform()->setPosition(onMesh ? system_->crowd()->position(crowdId_) + lift : position);
        writing_ = false;
    }
    return onMesh;
}

bool NavAgent::isOnNavMesh() const { return placed() && system_->crowd()->isOnMesh(crowdId_); }

bool NavAgent::hasPath() const { return placed() && system_->crowd()->hasPath(crowdId_); }

bool NavAgent::pathPending() const { return hasRequest_ || (placed() && system_->crowd()->pathPending(crowdId_)); }

bool NavAgent::pathPartial() const { return placed() && system_->crowd()->pathPartial(crowdId_); }

float NavAgent::remainingDistance() const {
    // Infinity keeps a caller that compares against a threshold from taking a waiting agent for
    // one that has arrived.
    if (hasRequest_) return std::numeric_limits<float>::infinity();
    return placed() ? system_->crowd()->remainingDistance(crowdId_) : 0.0f;
}

Vec3 NavAgent::velocity() const { return placed() ? system_->crowd()->velocity(crowdId_) : Vec3(0.0f); }

Vec3 NavAgent::desiredVelocity() const { return placed() ? system_->crowd()->desiredVelocity(crowdId_) : Vec3(0.0f); }

Vec3 NavAgent::nextPosition() const {
    if (placed()) return system_->crowd()->position(crowdId_) + Vec3(0.0f, baseOffset, 0.0f);
    return transform() ? transform()->position() : Vec3(0.0f);
}

void NavAgent::setNextPosition(Vec3 position) {
    if (placed()) system_->crowd()->moveTo(crowdId_, position - Vec3(0.0f, baseOffset, 0.0f));
}

std::vector<Vec3> NavAgent::pathCorners() const {
    return placed() ? system_->crowd()->corners(crowdId_) : std::vector<Vec3>{};
}

void NavAgent::OnEnable() {
    system_ = sceneObject()->world().service<NavigationSystem>();
    if (!system_) {
        log::warning("NavAgent on '{}': the world has no NavigationSystem", sceneObject()->name());
        return;
    }
    // Listening starts only once a service was found, which matches the early return in
    // OnDisable().
    transform()->addListener(this);
    system_->join(*this);
}

void NavAgent::OnDisable() {
    if (!system_) return;
    transform()->removeListener(this);
    system_->leave(*this);
    // From here placed() is false whatever crowdId_ holds, so later calls no longer reach the
    // crowd.
    system_ = nullptr;
    hasRequest_ = false;
    movedByCode_ = false;
}

void NavAgent::onTransformChanged(Transform&) {
    if (!writing_) movedByCode_ = true;
}

}  // namespace host

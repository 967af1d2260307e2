/*
 * Wraps a Detour crowd and keeps beside it one slot per agent index, with the parameters, the
 * snapped destination and the stopped and holding flags. Requests change the slot and are then
 * passed to Detour as a move target or as a zero velocity, so an agent that was stopped or warped
 * can take up its destination again. update() runs the Detour step first, then compares agents
 * with their stopping distance and switches them between walking and holding. Queries combine the
 * slot with Detour's own agent state and give zero, false or default values for an id that is not
 * valid.
 */
#include "host/nav/NavCrowd.h"

#include <DetourCommon.h>
#include <DetourCrowd.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "host/core/Log.h"
#include "host/nav/NavMesh.h"

namespace host {

namespace {

// Keeps a held agent from flickering between braking and walking when others nudge it: with a
// stopping distance of 2 m it brakes at 2 m and walks again only beyond 2.5 m.
constexpr float holdSlack = 0.5f;  // m past the stopping distance before a holding agent walks again

glm::vec3 toVec(const float* v) { return {v[0], v[1], v[2]}; }

// Both ranges grow with the radius: at 0.5 m the agent looks for neighbours within 6 m and for
// path shortcuts within 15 m.
dtCrowdAgentParams toDetour(const NavAgentParams& p) {
    dtCrowdAgentParams d{};
    d.radius = p.radius;
    d.height = p.height;
    d.maxAcceleration = p.acceleration;
    d.maxSpeed = p.speed;
    d.collisionQueryRange = p.radius * 12.0f;
    d.pathOptimizationRange = p.radius * 30.0f;
    d.separationWeight = p.separationWeight;
    d.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    // Separation is switched together with avoidance, so separationWeight has no effect while
    // avoidOthers is false.
    if (p.avoidOthers) d.updateFlags |= DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION;
    // Picks one of the four parameter sets the constructor fills; a quality outside the range is
    // clamped, so 7 becomes 3.
    d.obstacleAvoidanceType = static_cast<unsigned char>(std::clamp(p.avoidanceQuality, 0, 3));
    d.queryFilterType = 0;
    return d;
}

}  // namespace

NavCrowd::NavCrowd(const NavMesh& mesh, int maxAgents, float maxAgentRadius)
    : mesh_(mesh), crowd_(dtAllocCrowd()), slots_(static_cast<std::size_t>(std::max(maxAgents, 1))) {
    // The slot count, at least 1, is also Detour's agent limit, so every id Detour hands out is a
    // valid slot index.
    if (!crowd_ || !crowd_->init(static_cast<int>(slots_.size()), maxAgentRadius, &mesh.detour())) {
        // A constructor that throws gets no destructor call, so the crowd is freed here.
        dtFreeCrowd(crowd_);
        throw std::runtime_error("NavCrowd: DetourCrowd failed to initialise");
    }
    dtQueryFilter* filter = crowd_->getEditableFilter(0);
    filter->setIncludeFlags(NavMesh::walkFlag);
    filter->setExcludeFlags(0);
    // Avoidance qualities 0..3: more adaptive sampling costs more time per agent.
    const unsigned char divs[4] = {5, 5, 7, 7}, rings[4] = {2, 2, 2, 3}, depth[4] = {1, 2, 3, 3};
    // Starts from a copy of Detour's default set, so the fields not written in the loop keep their
    // defaults.
    dtObstacleAvoidanceParams avoid = *crowd_->getObstacleAvoidanceParams(0);
    for (int i = 0; i < 4; ++i) {
        avoid.velBias = 0.5f;
        avoid.adaptiveDivs = divs[i];
        avoid.adaptiveRings = rings[i];
        avoid.adaptiveDepth = depth[i];
        crowd_->setObstacleAvoidanceParams(i, &avoid);
    }
}

NavCrowd::~NavCrowd() { dtFreeCrowd(crowd_); }

bool NavCrowd::finite(const glm::vec3& v, const char* what) const {
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return true;
    // Detour's queries never end on NaN: refused here, told once per crowd.
    if (!warnedNonFinite_) log::warning("navigation: {} ({}, {}, {}) refused: not a finite point", what, v.x, v.y, v.z);
    warnedNonFinite_ = true;
    return false;
}

int NavCrowd::add(const glm::vec3& position, const NavAgentParams& params) {
    if (!finite(position, "an agent's start")) return -1;
    const dtCrowdAgentParams p = toDetour(params);
    const int id = crowd_->addAgent(&position.x, &p);
    if (id < 0) return -1;
    // Clears what an earlier agent with this id left behind. It must come before warp(), which
    // reads the radius and height from the slot.
    slots_[static_cast<std::size_t>(id)] = Slot{params};
    warp(id, position);  // the same reach rule as any later move
    return id;
}

void NavCrowd::remove(int id) {
    if (!valid(id)) return;
    crowd_->removeAgent(id);
    slots_[static_cast<std::size_t>(id)] = Slot{};
}

// Ids are reused: a removed id fails the active test until add() hands the same index to a new
// agent.
bool NavCrowd::valid(int id) const {
    if (id < 0 || id >= static_cast<int>(slots_.size())) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    return ag && ag->active;
}

int NavCrowd::agentCount() const {
    int n = 0;
    for (int i = 0; i < static_cast<int>(slots_.size()); ++i) n += valid(i) ? 1 : 0;
    return n;
}

void NavCrowd::setParams(int id, const NavAgentParams& params) {
    if (!valid(id)) return;
    // The slot keeps its own copy because warp() takes its reach from it and update() the stopping
    // distance, which Detour's parameters lack.
    slots_[static_cast<std::size_t>(id)].params = params;
    const dtCrowdAgentParams p = toDetour(params);
    crowd_->updateAgentParameters(id, &p);
}

const NavAgentParams& NavCrowd::params(int id) const {
    // Static because a reference is returned, which must stay good after the call.
    static const NavAgentParams none;
    return valid(id) ? slots_[static_cast<std::size_t>(id)].params : none;
}

bool NavCrowd::setDestination(int id, const glm::vec3& destination) {
    if (!finite(destination, "a destination")) return false;
    if (!isOnMesh(id)) return false;
    const auto snapped = mesh_.findNearestPoint(destination);
    if (!snapped) return false;
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    slot.destination = *snapped;
    slot.hasDestination = true;
    slot.holding = false;
    // A stopped agent only remembers the destination here; setStopped(false) requests the path
    // later.
    if (!slot.stopped) requestDestination(id);
    return true;
}

// Detour wants a polygon as well as a point. The stored destination already lies on the mesh, so a
// small box around it is enough to find that polygon; if none is found, no request is made.
void NavCrowd::requestDestination(int id) {
    const Slot& slot = slots_[static_cast<std::size_t>(id)];
    dtPolyRef ref = 0;
    float nearest[3];
    const float tight[3] = {0.1f, 0.5f, 0.1f};
    mesh_.query().findNearestPoly(&slot.destination.x, tight, &mesh_.filter(), &ref, nearest);
    if (ref != 0) crowd_->requestMoveTarget(id, ref, &slot.destination.x);
}

// Asking for zero velocity brakes the agent within its acceleration limit instead of halting it at
// once. It replaces Detour's path target but leaves the corridor, which is why hasPath() also
// looks at the slot's flags.
void NavCrowd::hold(int id) {
    const float zero[3] = {0.0f, 0.0f, 0.0f};
    crowd_->requestMoveVelocity(id, zero);
}

void NavCrowd::clearDestination(int id) {
    if (!valid(id)) return;
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    slot.hasDestination = false;
    slot.holding = false;
    hold(id);
}

void NavCrowd::setVelocity(int id, const glm::vec3& velocity) {
    if (!valid(id) || !finite(velocity, "a velocity")) return;
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    // Without a destination update() passes over this agent and does not replace the velocity with
    // a path or a hold.
    slot.hasDestination = false;
    slot.holding = false;
    crowd_->requestMoveVelocity(id, &velocity.x);
}

void NavCrowd::setStopped(int id, bool stopped) {
    if (!valid(id)) return;
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    // Repeating the current state returns early, so it does not trigger a new path request. On
    // resuming, an agent that was already holding stays braked until update() finds it pushed
    // away.
    if (slot.stopped == stopped) return;
    slot.stopped = stopped;
    if (stopped)
        hold(id);
    else if (slot.hasDestination && !slot.holding)
        requestDestination(id);
}

bool NavCrowd::warp(int id, const glm::vec3& position) {
    if (!valid(id) || !finite(position, "a warp to")) return false;
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    dtPolyRef ref = 0;
    glm::vec3 nearest = position;
    const NavAgentParams& p = slots_[static_cast<std::size_t>(id)].params;
    // With a radius of 0.5 m and a height of 2 m this reaches 1 m sideways and 3 m up or down.
    const float reach[3] = {2.0f * p.radius, 1.5f * p.height, 2.0f * p.radius};
    mesh_.query().findNearestPoly(&position.x, reach, &mesh_.filter(), &ref, &nearest.x);
    // Detour may answer with a polygon whose bounds merely overlap the box.
    if (ref && (glm::distance(glm::vec2(nearest.x, nearest.z), glm::vec2(position.x, position.z)) > reach[0] ||
                std::abs(nearest.y - position.y) > reach[1])) {
        ref = 0;
        nearest = position;
    }
    // What addAgent does for a new agent, keeping the slot and its destination.
    ag->corridor.reset(ref, &nearest.x);
    ag->boundary.reset();
    ag->partial = false;
    ag->topologyOptTime = 0.0f;
    ag->targetReplanTime = 0.0f;
    ag->nneis = 0;
    ag->ncorners = 0;
    ag->desiredSpeed = 0.0f;
    dtVset(ag->dvel, 0, 0, 0);
    dtVset(ag->nvel, 0, 0, 0);
    dtVset(ag->vel, 0, 0, 0);
    dtVcopy(ag->npos, &nearest.x);
    // The crowd step passes over an agent in the invalid state, and isOnMesh() reads the same
    // state.
    ag->state = ref ? DT_CROWDAGENT_STATE_WALKING : DT_CROWDAGENT_STATE_INVALID;
    Slot& slot = slots_[static_cast<std::size_t>(id)];
    slot.holding = false;
    if (!ref) {
        // Only Detour's target is dropped; the slot keeps the destination, so a later warp onto
        // the mesh can request it again.
        crowd_->resetMoveTarget(id);
        return false;
    }
    // The corridor was reset to the new polygon, so the way to the destination has to be planned
    // again from here.
    if (slot.hasDestination && !slot.stopped)
        requestDestination(id);
    else
        hold(id);
    return true;
}

void NavCrowd::moveTo(int id, const glm::vec3& position) {
    if (!isOnMesh(id) || !finite(position, "a move to")) return;
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    // The corridor slides along the surface and stops at mesh borders, so the agent takes the
    // position it reached, not the one asked for. If the move fails, the agent stays where it was.
    if (ag->corridor.movePosition(&position.x, &mesh_.query(), &mesh_.filter()))
        dtVcopy(ag->npos, ag->corridor.getPos());
}

void NavCrowd::update(float dt) {
    // Written as a negation so that NaN is refused too.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return;
    crowd_->update(dt, nullptr);
    for (int id = 0; id < static_cast<int>(slots_.size()); ++id) {
        Slot& slot = slots_[static_cast<std::size_t>(id)];
        if (!valid(id) || !slot.hasDestination || slot.stopped) continue;
        const float stopAt = slot.params.stoppingDistance;
        // A holding agent has no Detour target any more, so its distance is taken as a straight
        // line on the ground plane, ignoring height.
        if (slot.holding) {
            const glm::vec3 p = position(id);
            if (glm::distance(glm::vec2(p.x, p.z), glm::vec2(slot.destination.x, slot.destination.z)) >
                stopAt + holdSlack) {
                slot.holding = false;
                requestDestination(id);
            }
        } else if (stopAt > 0.0f && hasPath(id) && !pathPartial(id) && mayBeWithin(id, stopAt) &&
                   remainingDistance(id) <= stopAt) {
            // Partial paths are left out because they end somewhere other than the destination.
            // With a stopping distance of 0 this is never reached and Detour walks the agent to
            // the end of its path.
            slot.holding = true;
            hold(id);
        }
    }
}

glm::vec3 NavCrowd::position(int id) const { return valid(id) ? toVec(crowd_->getAgent(id)->npos) : glm::vec3(0.0f); }

glm::vec3 NavCrowd::velocity(int id) const { return valid(id) ? toVec(crowd_->getAgent(id)->vel) : glm::vec3(0.0f); }

glm::vec3 NavCrowd::desiredVelocity(int id) const {
    return valid(id) ? toVec(crowd_->getAgent(id)->dvel) : glm::vec3(0.0f);
}

glm::vec3 NavCrowd::destination(int id) const {
    return valid(id) ? slots_[static_cast<std::size_t>(id)].destination : glm::vec3(0.0f);
}

bool NavCrowd::isOnMesh(int id) const {
    return valid(id) && crowd_->getAgent(id)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavCrowd::isStopped(int id) const { return valid(id) && slots_[static_cast<std::size_t>(id)].stopped; }

bool NavCrowd::hasDestination(int id) const { return valid(id) && slots_[static_cast<std::size_t>(id)].hasDestination; }

bool NavCrowd::pathPending(int id) const {
    if (!hasDestination(id)) return false;
    // Stopped and holding agents are not pending, since hold() has put their target into the
    // velocity state.
    const unsigned char s = crowd_->getAgent(id)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

bool NavCrowd::hasPath(int id) const {
    if (!hasDestination(id)) return false;
    const Slot& slot = slots_[static_cast<std::size_t>(id)];
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    return slot.holding || ag->targetState == DT_CROWDAGENT_TARGET_VALID ||
           (slot.stopped && ag->corridor.getPathCount() > 0);
}

bool NavCrowd::pathPartial(int id) const {
    if (!hasDestination(id)) return false;
    const dtCrowdAgent* ag = crowd_->getAgent(id);
    // A failed request counts as partial even when there is no path to follow.
    return ag->targetState == DT_CROWDAGENT_TARGET_FAILED || (hasPath(id) && ag->partial);
}

std::vector<glm::vec3> NavCrowd::corners(int id, int maxCorners) const {
    std::vector<glm::vec3> out;
    if (!hasPath(id) || maxCorners <= 0) return out;
    // findCorners() is not a const method of the corridor, hence the editable agent in a const
    // query.
    dtCrowdAgent* ag = crowd_->getEditableAgent(id);
    std::vector<float> verts(static_cast<std::size_t>(maxCorners) * 3);
    std::vector<unsigned char> flags(static_cast<std::size_t>(maxCorners));
    std::vector<dtPolyRef> polys(static_cast<std::size_t>(maxCorners));
    const int n =
        ag->corridor.findCorners(verts.data(), flags.data(), polys.data(), maxCorners, &mesh_.query(), &mesh_.filter());
    for (int i = 0; i < n; ++i) out.push_back(toVec(&verts[3 * static_cast<std::size_t>(i)]));
    return out;
}

bool NavCrowd::mayBeWithin(int id, float distance) const {
    // No path is shorter than the straight line to its end; the slack covers the rounding of the
    // path's sum, so this never turns away an agent remainingDistance() would find within.
    constexpr float kSlack = 0.01f;  // m
    // This is the same end point that remainingDistance() sums to, which makes the straight line a
    // true lower bound.
    const glm::vec3 target = toVec(crowd_->getAgent(id)->corridor.getTarget());
    return glm::distance(position(id), target) <= distance + kSlack;
}

float NavCrowd::remainingDistance(int id) const {
    if (!hasDestination(id)) return 0.0f;
    if (pathPending(id)) return std::numeric_limits<float>::infinity();
    const Slot& slot = slots_[static_cast<std::size_t>(id)];
    const glm::vec3 here = position(id);
    // A holding agent, or one whose request failed, has no corners worth walking, so the straight
    // distance is returned.
    if (slot.holding || !hasPath(id)) return glm::distance(here, slot.destination);
    const std::vector<glm::vec3> path = corners(id);
    float total = 0.0f;
    glm::vec3 from = here;
    for (const glm::vec3& c : path) {
        // Corners 3 m away and then 4 m further give 7 m; the last leg adds nothing when the final
        // corner is the target.
        total += glm::distance(from, c);
        from = c;
    }
    // The corner list is capped; the rest of the way is at least a straight line.
    return total + glm::distance(from, toVec(crowd_->getAgent(id)->corridor.getTarget()));
}

}  // namespace host

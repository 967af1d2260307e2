/*
 * Makes the scene's navmesh when it is first needed, runs a crowd on it and copies the crowd's
 * movement back to the agents' transforms. Agents wait in agents_ with a crowdId_ of -1 until
 * placeWaitingAgents() gives them a place. After each update pass, changes made to agents go into
 * the crowd, the crowd steps, and poses come out. invalidate() drops mesh and crowd but keeps the
 * agents, so the next use bakes again and they rejoin.
 */
#include "host/nav/NavigationSystem.h"

#include <algorithm>
#include <chrono>

#include "host/core/Log.h"
#include "host/core/World.h"
#include "host/nav/DebugDraw.h"
#include "host/nav/NavAgent.h"
#include "host/nav/NavCrowd.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMesh.h"
#include "host/nav/NavMeshSettings.h"

namespace host {

namespace {

constexpr float turnMinSpeed = 0.05f;  // m/s, slower agents keep their heading

const char* describe(NavMeshCache::Outcome o) {
    switch (o) {
        case NavMeshCache::Outcome::Hit:
            return "loaded from the cache";
        case NavMeshCache::Outcome::Baked:
            return "baked";
        case NavMeshCache::Outcome::Rebaked:
            return "baked again over a damaged cache file";
        case NavMeshCache::Outcome::Failed:
            return "not made";
    }
    return "";
}

}  // namespace

NavigationSystem::NavigationSystem(World& world, std::filesystem::path cacheRoot)
    : world_(world), cache_(std::move(cacheRoot)), sceneGeometry_(world) {}

// Agents can outlive the system, so their back pointers and crowd ids are cleared here.
NavigationSystem::~NavigationSystem() {
    for (NavAgent* a : agents_) {
        a->crowdId_ = -1;
        a->system_ = nullptr;
    }
}

void NavigationSystem::addGeometrySource(NavGeometrySource& source) {
    // A source added twice is kept once; otherwise its geometry would go into the bake twice.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void NavigationSystem::removeGeometrySource(NavGeometrySource& source) { std::erase(sources_, &source); }

NavBakeSettings NavigationSystem::bakeSettings() const {
    const NavMeshSettings* s = world_.findFirst<NavMeshSettings>();
    return s ? s->bakeSettings() : NavBakeSettings{};
}

NavGeometry NavigationSystem::collectGeometry() {
    NavGeometry geometry;
    sceneGeometry_.collectNavGeometry(geometry);
    for (NavGeometrySource* s : sources_) s->collectNavGeometry(geometry);
    return geometry;
}

NavMesh* NavigationSystem::mesh() {
    // meshTried_ remembers a failure too. Without it a scene that cannot be baked would collect
    // and bake again on each call; invalidate() clears it.
    if (mesh_ || meshTried_) return mesh_.get();
    meshTried_ = true;
    const auto start = std::chrono::steady_clock::now();
    const NavGeometry geometry = collectGeometry();
    NavMeshCache::Outcome outcome = NavMeshCache::Outcome::Failed;
    mesh_ = cache_.loadOrBake(geometry, bakeSettings(), &outcome);
    outcome_ = outcome;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // A scene with no walkable ground is no error: it takes the info branch with 0 polygons.
    if (!mesh_ && geometry.hasWalkable())
        log::error(
            "navmesh for scene '{}' could not be baked ({} triangles in; the reason is logged above): its "
            "agents stay still",
            world_.activeSceneName(), geometry.triangleCount());
    else
        log::info("navmesh for scene '{}': {} triangles in, {} ({} polygons, {:.1f} ms)", world_.activeSceneName(),
                  geometry.triangleCount(), describe(outcome), mesh_ ? mesh_->polygonCount() : 0, ms);
    return mesh_.get();
}

bool NavigationSystem::ensureCrowd() {
    if (crowd_) return true;
    if (!mesh()) return false;
    const NavMeshSettings* settings = world_.findFirst<NavMeshSettings>();
    // The crowd is given the largest radius known when it is made, and at least 1: a bake radius
    // of 0.6 with agents of 0.5 and 2.5 gives 2.5.
    float maxRadius = std::max(1.0f, bakeSettings().agentRadius);
    for (const NavAgent* a : agents_) maxRadius = std::max(maxRadius, a->radius);
    crowd_ = std::make_unique<NavCrowd>(*mesh_, settings ? settings->maxAgents : NavCrowd::defaultMaxAgents, maxRadius);
    return true;
}

NavCrowd* NavigationSystem::crowd() { return ensureCrowd() ? crowd_.get() : nullptr; }

// Destinations must be read before the crowd goes, and the crowd goes before the mesh it was built
// on. An id of 0 or more is handed out only once a crowd exists, so crowd_ can be used in the
// loop. A request still pending on a waiting agent is left alone.
void NavigationSystem::invalidate() {
    for (NavAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        // Keep where each agent was going for when it rejoins.
        if (crowd_->hasDestination(a->crowdId_)) {
            a->requested_ = crowd_->destination(a->crowdId_);
            a->hasRequest_ = true;
        }
        a->crowdId_ = -1;
    }
    crowd_.reset();
    mesh_.reset();
    outcome_.reset();
    meshTried_ = false;
}

// Only queues the agent; it enters the crowd at the next placeWaitingAgents().
void NavigationSystem::join(NavAgent& agent) {
    agent.crowdId_ = -1;
    agents_.push_back(&agent);
}

void NavigationSystem::leave(NavAgent& agent) {
    if (crowd_ && agent.crowdId_ >= 0) crowd_->remove(agent.crowdId_);
    agent.crowdId_ = -1;
    std::erase(agents_, &agent);
}

void NavigationSystem::placeWaitingAgents() {
    // Asked before ensureCrowd(), which may bake: a scene without waiting agents should not pay
    // for a mesh here.
    const bool waiting = std::any_of(agents_.begin(), agents_.end(), [](const NavAgent* a) { return a->crowdId_ < 0; });
    if (!waiting || !ensureCrowd()) return;
    for (NavAgent* a : agents_) {
        if (a->crowdId_ >= 0) continue;
        a->applied_ = a->params();
        // The crowd works with the point on the ground: a transform at height 1.5 with baseOffset
        // 0.5 enters at 1.0, and writePose() adds the 0.5 back.
        const int id = crowd_->add(a->transform()->position() - Vec3(0.0f, a->baseOffset, 0.0f), a->applied_);
        if (id < 0) continue;  // full: tried again next frame
        a->crowdId_ = id;
        // The agent was just placed where its transform is, so an earlier move needs no warp.
        a->movedByCode_ = false;
        crowd_->setStopped(id, a->stopped_);
        if (a->hasRequest_) {
            a->hasRequest_ = false;
            crowd_->setDestination(id, a->requested_);
        }
    }
}

void NavigationSystem::writePose(NavAgent& agent, float dt) {
    if (!crowd_->isOnMesh(agent.crowdId_)) return;
    Transform& t = *agent.transform();
    Vec3 position = t.position();
    Quat rotation = t.rotation();
    if (agent.updatePosition) position = crowd_->position(agent.crowdId_) + Vec3(0.0f, agent.baseOffset, 0.0f);
    const Vec3 v = crowd_->velocity(agent.crowdId_);
    // The heading comes from horizontal velocity alone, so agents stay upright on slopes.
    const Vec3 flat(v.x, 0.0f, v.z);
    if (agent.updateRotation && math::magnitude(flat) > turnMinSpeed)
        rotation = math::rotateTowards(rotation, math::lookRotation(flat), agent.angularSpeed * dt);
    // An agent at rest causes no transform write, and so no change for listeners to handle.
    if (position == t.position() && rotation == t.rotation()) return;
    // Raised only around this write, to tell it apart from a move made by other code.
    agent.writing_ = true;
    t.setPositionAndRotation(position, rotation);
    agent.writing_ = false;
}

void NavigationSystem::OnFrameStart() {
    // A new scene's objects have not started yet (they may still settle props onto the ground),
    // so its first agents wait for the update pass: the mesh is made from the scene as it stands.
    if (settled_) placeWaitingAgents();
}

// The order matters: new parameters and warps must reach the crowd before it steps, and poses are
// read after the step, so changes made during the update pass count in the same frame.
void NavigationSystem::OnAfterUpdate() {
    settled_ = true;
    placeWaitingAgents();
    if (!crowd_) return;
    for (NavAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        const NavAgentParams p = a->params();
        if (!(p == a->applied_)) {
            crowd_->setParams(a->crowdId_, p);
            a->applied_ = p;
        }
        if (a->movedByCode_) {
            // Cleared even when updatePosition is off; the move is then dropped and the crowd
            // keeps its own position.
            a->movedByCode_ = false;
            if (a->updatePosition)
                crowd_->warp(a->crowdId_, a->transform()->position() - Vec3(0.0f, a->baseOffset, 0.0f));
        }
    }
    const float dt = world_.clock().deltaTime;
    crowd_->update(dt);
    // By index: a transform listener may disable an agent.
    for (std::size_t i = 0; i < agents_.size(); ++i)
        if (agents_[i]->crowdId_ >= 0) writePose(*agents_[i], dt);
}

void NavigationSystem::OnSceneUnloading() { invalidate(); }

void NavigationSystem::OnSceneLoaded() { settled_ = false; }

std::optional<Vec3> NavigationSystem::samplePosition(Vec3 position, float maxDistance) {
    if (!mesh()) return std::nullopt;
    const auto p = mesh_->findNearestPoint(position, Vec3(maxDistance));
    // The search reaches equally far along each axis, but the limit is a straight distance. With
    // maxDistance 1, a point off by 0.9 on two axes is about 1.27 away and is refused.
    if (!p || math::distance(*p, position) > maxDistance) return std::nullopt;
    return p;
}

// Without a mesh the path is empty, so found() is false.
NavPath NavigationSystem::calculatePath(Vec3 from, Vec3 to) { return mesh() ? mesh_->findPath(from, to) : NavPath{}; }

NavRaycastHit NavigationSystem::raycast(Vec3 from, Vec3 to) {
    if (mesh()) return mesh_->raycast(from, to);
    NavRaycastHit none;
    // Without a mesh the line counts as blocked at its start, with distance 0, so callers do not
    // take it for a clear way.
    none.hit = true;
    none.position = from;
    return none;
}

void NavigationSystem::drawDebug(DebugDraw& draw) {
    // This can trigger the bake, but it does not create a crowd; paths are drawn only once one
    // exists.
    if (!mesh()) return;
    mesh_->drawDebug(draw);
    if (!crowd_) return;
    const Vec4 pathColor(1.0f, 0.85f, 0.1f, 1.0f);
    for (const NavAgent* a : agents_) {
        if (a->crowdId_ < 0) continue;
        // Each path is drawn as a chain from the agent's place in the crowd through its corners in
        // turn.
        Vec3 from = crowd_->position(a->crowdId_);
        for (const Vec3& c : crowd_->corners(a->crowdId_)) {
            draw.line(from, c, pathColor);
            from = c;
        }
    }
}

}  // namespace host

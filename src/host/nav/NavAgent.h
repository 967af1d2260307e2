#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Transform.h"
#include "host/nav/NavAgentParams.h"

namespace host {

class NavigationSystem;
template <class T>
class Reflector;

// Walks its object over the scene's navmesh toward a destination, steering around other agents,
// and turns the object toward its velocity. Moving the object by code warps the agent there.
// Needs a NavigationSystem service in the world; it joins the crowd at the next frame start or
// after the next update pass, whichever comes first.
class NavAgent final : public Behaviour, public TransformListener {
public:
    // Read every frame; changes apply at once.
    float speed = 3.5f;             // m/s, top speed
    float acceleration = 8.0f;      // m/s^2
    float angularSpeed = 120.0f;    // degrees/s, turning toward the velocity
    float stoppingDistance = 0.0f;  // m, holds this far short of the destination
    float radius = 0.5f;            // m, kept clear of other agents
    float height = 2.0f;            // m
    float baseOffset = 0.0f;        // m, the object's origin above the mesh surface
    bool avoidOthers = true;
    int avoidanceQuality = 1;    // 0 (cheapest) .. 3 (best)
    bool updatePosition = true;  // false: the object is moved by its driver (see nextPosition)
    bool updateRotation = true;

    // Fields in content files: the members above, by their names.
    static void reflect(Reflector<NavAgent>& r);

    // Snapped to the nearest point of the mesh. False when the agent is placed and off the mesh.
    bool setDestination(Vec3 target);
    Vec3 destination() const;  // the snapped destination once placed, else the requested one
    // Forgets the destination and brakes.
    void resetPath();
    bool isStopped() const { return stopped_; }
    // A stopped agent keeps its path and brakes; clearing it walks on.
    void setStopped(bool stopped);
    // Puts the agent (and, with updatePosition, its object) at the nearest mesh point near
    // `position`, keeping its destination; false when there is no mesh there.
    bool warp(Vec3 position);

    bool isOnNavMesh() const;
    bool hasPath() const;
    bool pathPending() const;
    bool pathPartial() const;         // the destination is unreachable; the path ends nearest it
    float remainingDistance() const;  // m; infinity while the path is pending, 0 without one
    Vec3 velocity() const;            // m/s
    Vec3 desiredVelocity() const;     // m/s, where the agent wants to go before avoidance
    // The simulated position (object origin, baseOffset included); the object's own position
    // when the agent is not placed.
    Vec3 nextPosition() const;
    // For drivers that move the object themselves: slides the simulated agent toward `position`
    // over the mesh, keeping its velocity.
    void setNextPosition(Vec3 position);
    std::vector<Vec3> pathCorners() const;

    // When enabled on an active object: joins the world's NavigationSystem.
    void OnEnable() override;
    // When disabled, deactivated or destroyed: leaves the crowd and forgets its path.
    void OnDisable() override;
    // After the object's world pose changed: a move by code, unless the agent wrote it.
    void onTransformChanged(Transform& transform) override;

private:
    friend class NavigationSystem;
    NavAgentParams params() const;
    bool placed() const { return system_ && crowdId_ >= 0; }

    NavigationSystem* system_ = nullptr;
    int crowdId_ = -1;
    NavAgentParams applied_;
    Vec3 requested_{0.0f};
    bool hasRequest_ = false;  // a destination waits for the agent to be placed
    bool stopped_ = false;
    bool movedByCode_ = false;
    bool writing_ = false;  // the agent is writing its own transform
};

}  // namespace host

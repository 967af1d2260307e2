#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "host/nav/NavAgentParams.h"

class dtCrowd;

namespace host {

class NavMesh;

// DetourCrowd over one navmesh: agents with destinations, steering and mutual avoidance.
// update() once per frame; agent ids are stable until remove().
class NavCrowd final {
public:
    static constexpr int defaultMaxAgents = 128;

    // The mesh must outlive the crowd. maxAgentRadius (m) sizes the neighbour grid.
    explicit NavCrowd(const NavMesh& mesh, int maxAgents = defaultMaxAgents, float maxAgentRadius = 3.0f);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Id of the new agent, -1 when the crowd is full or the position is not finite. An agent
    // placed off the mesh exists but is not on it (isOnMesh false) until warped onto it.
    // Every point handed in (start, destination, velocity, warp, move) with a NaN or infinite
    // coordinate is refused with a warning (the first per crowd).
    int add(const glm::vec3& position, const NavAgentParams& params);
    void remove(int id);
    bool valid(int id) const;
    int agentCount() const;
    void setParams(int id, const NavAgentParams& params);
    const NavAgentParams& params(int id) const;

    // Snaps the destination to the nearest point of the mesh; false when the agent is off the
    // mesh or the mesh is empty.
    bool setDestination(int id, const glm::vec3& destination);
    // Forgets the destination; the agent brakes to a halt.
    void clearDestination(int id);
    // Steers by velocity instead of a destination (clears it).
    void setVelocity(int id, const glm::vec3& velocity);
    // A stopped agent keeps its destination and path but brakes; resuming walks on.
    void setStopped(int id, bool stopped);
    // Puts the agent at the nearest mesh point within its reach of `position` (two radii across,
    // 1.5 heights up or down), with no velocity, keeping its destination. False (and off the
    // mesh) when there is no mesh that near.
    bool warp(int id, const glm::vec3& position);
    // Slides the agent over the mesh surface toward `position`, keeping its velocity and path:
    // for drivers that move the object themselves and keep the agent in step.
    void moveTo(int id, const glm::vec3& position);

    void update(float dt);  // s

    glm::vec3 position(int id) const;         // on the mesh surface
    glm::vec3 velocity(int id) const;         // m/s, actual
    glm::vec3 desiredVelocity(int id) const;  // m/s, before avoidance and acceleration limits
    glm::vec3 destination(int id) const;      // snapped; meaningful while hasDestination
    bool isOnMesh(int id) const;
    bool isStopped(int id) const;
    bool hasDestination(int id) const;
    bool pathPending(int id) const;
    bool hasPath(int id) const;
    bool pathPartial(int id) const;  // the destination is not reachable; the path ends nearest it
    // m along the path; 0 without destination, infinity while the path is pending.
    float remainingDistance(int id) const;
    // Current path corners from the agent on, up to `maxCorners`.
    std::vector<glm::vec3> corners(int id, int maxCorners = 32) const;

    const NavMesh& mesh() const { return mesh_; }

private:
    // False when the agent is surely farther than `distance` (m) from its path's end: a cheap
    // test before remainingDistance() walks the corners.
    bool mayBeWithin(int id, float distance) const;

    struct Slot {
        NavAgentParams params;
        glm::vec3 destination{0.0f};
        bool hasDestination = false;
        bool stopped = false;
        bool holding = false;  // within stopping distance, braking
    };
    void requestDestination(int id);
    void hold(int id);
    // False, with one warning per crowd, for a point with NaN or infinite coordinates.
    bool finite(const glm::vec3& v, const char* what) const;

    const NavMesh& mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<Slot> slots_;
    mutable bool warnedNonFinite_ = false;
};

}  // namespace host

// Notes
// - While avoiding, an agent keeps its radius from mesh borders (DetourCrowd treats them as
//   walls), so a destination on a border is reached to within about one radius.
// - DetourCrowd plans locally: a destination more than a few hundred polygons away is reached
//   through a partial path that is replanned as the agent walks.

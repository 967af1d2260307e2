#pragma once

#include <vector>

#include "host/core/Math.h"

namespace host {
class NavigationSystem;
}

// The way the bot drives to a goal over the navmesh: a path asked for again every so often (the
// goal moves, the tank slides), and the next corner to steer at.
class BotRoute final {
public:
    static constexpr float kReplanPeriod = 0.5f;   // s of game time between path queries
    static constexpr float kCornerReached = 3.0f;  // m; a nearer corner is passed

    // The point to steer at from `position` toward `goal`; the goal itself without a mesh.
    host::Vec3 steerPoint(host::NavigationSystem* navigation, host::Vec3 position, host::Vec3 goal, double now);
    void clear() { corners_.clear(); }

private:
    std::vector<host::Vec3> corners_;
    double plannedAt_ = -1e9;  // s of game time
    host::Vec3 plannedGoal_{0};
};

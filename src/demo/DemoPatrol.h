#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/nav/NavAgent.h"
#include "host/render/Terrain.h"

namespace host {
template <class T>
class Reflector;
}

// Sends a computer tank round a loop of waypoints over the navmesh with the NavAgent of its
// object, which finds the way round the props; the tank itself is set on the drawn ground,
// tilted with the slope and turned toward where it drives. The NavAgent is left disabled in the scene file:
// this enables it once the scene has started.
class DemoPatrol final : public host::Behaviour {
public:
    host::Ref<host::Terrain> terrain;
    std::vector<host::Vec3> waypoints;  // m, world, visited in order and round again
    float arriveDistance = 1.5f;        // m short of a waypoint that counts as there
    float turnSpeed = 90.0f;            // degrees/s, the body turning toward its velocity

    int target() const { return target_; }    // index of the waypoint driven to
    int reached() const { return reached_; }  // waypoints reached since the start

    static void reflect(host::Reflector<DemoPatrol>& r);

    // Once, before the first update: takes over the agent's moves and heads for the first waypoint.
    void OnStart() override;
    // After the navigation step: follows the agent and, once there, picks the next waypoint.
    void OnLateUpdate() override;

private:
    void head();

    host::Ref<host::NavAgent> agent_;
    int target_ = 0;
    int reached_ = 0;
    float yaw_ = 0.0f;     // degrees
    float cruise_ = 0.0f;  // m/s, the agent's own top speed
};

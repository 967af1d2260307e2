#pragma once

namespace host {

// Steering of one crowd agent.
struct NavAgentParams {
    float radius = 1.0f;            // m, kept clear of other agents
    float height = 2.0f;            // m
    float speed = 3.5f;             // m/s, top speed
    float acceleration = 8.0f;      // m/s^2, how fast the velocity may change
    float stoppingDistance = 0.0f;  // m, the agent holds this far short of its destination
    float separationWeight = 2.0f;  // how strongly neighbours push apart [0, 20]
    bool avoidOthers = true;        // steer around other agents (DetourCrowd avoidance)
    int avoidanceQuality = 1;       // 0 (cheapest) .. 3 (best), velocity samples per agent

    bool operator==(const NavAgentParams&) const = default;
};

}  // namespace host

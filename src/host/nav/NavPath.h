#pragma once

#include <vector>

#include <glm/glm.hpp>

namespace host {

// A straight path over the navmesh: the corners to walk through, start first, goal last.
struct NavPath {
    std::vector<glm::vec3> corners;
    bool complete = false;  // false: the goal is unreachable and the path ends as near as it gets

    bool found() const { return !corners.empty(); }
    float length() const;  // m
};

}  // namespace host

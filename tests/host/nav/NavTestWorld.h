#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "host/core/World.h"
#include "host/nav/NavBakeSettings.h"
#include "host/nav/NavGeometry.h"
#include "host/nav/NavMeshSettings.h"
#include "host/nav/NavObstacle.h"
#include "host/nav/NavWalkableSurface.h"

namespace navtest {

// An empty folder of its own for the running test, removed afterwards.
class TempDir final {
public:
    TempDir()
        : path_(std::filesystem::temp_directory_path() /
                ("tb-nav-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(path_);
    }
    ~TempDir() { std::filesystem::remove_all(path_); }
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

// A 40 x 40 m floor centred on the origin with a wall across x = 0 from z = -8 to z = 8:
// walking from x = -10 to x = 10 along z = 0 has to go round one of its ends.
inline host::NavGeometry wallWorld() {
    host::NavGeometry g;
    g.addBox({0.0f, -0.5f, 0.0f}, {20.0f, 0.5f, 20.0f}, glm::quat(1, 0, 0, 0), host::NavGeometry::Surface::Walkable);
    g.addBox({0.0f, 1.5f, 0.0f}, {1.0f, 1.5f, 8.0f}, glm::quat(1, 0, 0, 0), host::NavGeometry::Surface::Obstacle);
    return g;
}

inline host::NavBakeSettings smallAgent() {
    host::NavBakeSettings s;
    s.cellSize = 0.25f;
    s.cellHeight = 0.1f;
    s.agentRadius = 0.5f;
    return s;
}

// wallWorld() and smallAgent() as scene objects and components.
inline void buildWallScene(host::World& world) {
    auto& settings = world.createObject("NavMeshSettings").addComponent<host::NavMeshSettings>();
    settings.agentRadius = 0.5f;
    settings.cellSize = 0.25f;
    settings.cellHeight = 0.1f;
    auto& ground = world.createObject("Ground");
    ground.transform().setPosition({0, -0.5f, 0});
    ground.addComponent<host::NavWalkableSurface>().size = {40, 1, 40};
    auto& wall = world.createObject("Wall");
    wall.transform().setPosition({0, 1.5f, 0});
    wall.addComponent<host::NavObstacle>().size = {2, 3, 16};
}

// Inside the wall, grown by the agent radius.
inline bool insideWall(const glm::vec3& p, float margin) {
    return std::abs(p.x) < 1.0f + margin && std::abs(p.z) < 8.0f + margin;
}

}  // namespace navtest

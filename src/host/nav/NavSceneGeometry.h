#pragma once

#include "host/nav/NavGeometrySource.h"

namespace host {

class World;

// The scene's own nav components: every active NavWalkableSurface and NavObstacle, in hierarchy
// order.
class NavSceneGeometry final : public NavGeometrySource {
public:
    explicit NavSceneGeometry(World& world) : world_(world) {}
    void collectNavGeometry(NavGeometry& out) override;

private:
    World& world_;
};

}  // namespace host

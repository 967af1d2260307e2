#pragma once

namespace host {

class NavGeometry;

// Something that contributes static geometry to the scene's navmesh: the nav components of the
// scene (NavSceneGeometry), physics colliders, terrain.
class NavGeometrySource {
public:
    virtual ~NavGeometrySource() = default;
    // Before a bake or cache lookup: append this source's static geometry, in world space. The
    // same scene must give the same geometry in the same order, or the cache misses.
    virtual void collectNavGeometry(NavGeometry& out) = 0;
};

}  // namespace host

#pragma once

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

class NavGeometry;
template <class T>
class Reflector;

// A static solid box that cuts a hole in the navmesh (buildings, rocks, walls), in its object's
// space. Read when the navmesh is baked; it does not carve as it moves.
class NavObstacle final : public Component {
public:
    Vec3 center{0.0f};  // m
    Vec3 size{1.0f};    // m

    // Appends the box in world space.
    void collect(NavGeometry& out) const;

    // Fields in content files: center, size.
    static void reflect(Reflector<NavObstacle>& r);
};

}  // namespace host

#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Math.h"

namespace host {

class NavGeometry;
template <class T>
class Reflector;
template <class E>
struct EnumNames;

// Static ground agents may walk on (where its slope allows), in its object's space: a box, a
// heightfield or a triangle mesh. Read when the navmesh is baked; moving it later changes
// nothing until the next bake.
class NavWalkableSurface final : public Component {
public:
    enum class Shape { Box, Heightfield, Mesh };

    Shape shape = Shape::Box;
    // Box.
    Vec3 center{0.0f};              // m
    Vec3 size{10.0f, 0.2f, 10.0f};  // m
    // Heightfield: samplesX * samplesZ heights (m), rows along +z, each row along +x, the first
    // sample at the object's origin.
    int samplesX = 0;
    int samplesZ = 0;
    Vec2 spacing{1.0f, 1.0f};  // m between samples
    std::vector<float> heights;
    // Mesh: up-facing triangles run clockwise seen from above.
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;

    // Appends the surface in world space. A heightfield or mesh whose arrays do not fit
    // together is left out with a warning.
    void collect(NavGeometry& out) const;

    // Fields in content files: the members above, by their names; shape is "Box",
    // "Heightfield" or "Mesh".
    static void reflect(Reflector<NavWalkableSurface>& r);
};

template <>
struct EnumNames<NavWalkableSurface::Shape> {
    using Shape = NavWalkableSurface::Shape;
    static constexpr std::array<std::pair<Shape, const char*>, 3> values{
        {{Shape::Box, "Box"}, {Shape::Heightfield, "Heightfield"}, {Shape::Mesh, "Mesh"}}};
};

}  // namespace host

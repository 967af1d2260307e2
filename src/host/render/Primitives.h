#pragma once

#include <memory>
#include <vector>

#include "host/render/Mesh.h"

namespace host {

// Procedural meshes, centred on the origin unless a note says otherwise. Sizes are world units;
// segments are counts around a circle, rings counts from pole to pole.
class Primitives final {
public:
    static std::shared_ptr<Mesh> box(Vec3 size = Vec3(1.0f));
    // Axis along y, from -height/2 to +height/2, with flat caps.
    static std::shared_ptr<Mesh> cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static std::shared_ptr<Mesh> sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    // Axis along y; height is the full length including both hemispheres.
    static std::shared_ptr<Mesh> capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 16);
    // Flat in x-z, facing +y; uvTiles repeats the texture that many times across.
    static std::shared_ptr<Mesh> plane(Vec2 size = Vec2(10.0f), int subdivisions = 1, float uvTiles = 1.0f);
    // A convex outline in the z-y plane (z forward, y up) extruded along x over width.
    static std::shared_ptr<Mesh> prism(const std::vector<Vec2>& outline, float width);
    // Grid terrain from heights (row-major, samplesX per row, samplesZ rows, 0..1 scaled by
    // size.y); spans x 0..size.x and z 0..size.z from the origin corner, like a height map.
    static std::shared_ptr<Mesh> terrain(const std::vector<float>& heights, int samplesX, int samplesZ, Vec3 size,
                                         float uvTiles = 1.0f);

    // Flips every triangle whose face points away from its vertex normals; generators use it so
    // that winding never depends on hand-ordered indices.
    static void orientToNormals(Mesh& mesh);
};

}  // namespace host

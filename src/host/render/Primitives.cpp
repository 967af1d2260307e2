/*
 * Builds meshes from two helpers: addGrid samples a surface function over a lattice, and addFan
 * covers a flat convex polygon. Generators supply positions and outward normals, then finish turns
 * each triangle to agree with its normals, so the order of points around a face doesn't matter but
 * the normals must be right. Faces that meet at a hard edge keep separate vertices, because a
 * vertex holds one normal.
 */
#include "host/render/Primitives.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace host {

namespace {

using Vertices = std::vector<MeshVertex>;
using Indices = std::vector<std::uint32_t>;

// A (columns+1) x (rows+1) vertex grid from a surface function of (s, t) in 0..1.
void addGrid(Vertices& v, Indices& idx, int columns, int rows, const std::function<MeshVertex(float, float)>& at) {
    auto base = static_cast<std::uint32_t>(v.size());
    // The inclusive limits add a closing row and column. On a round surface the column at s = 1
    // repeats the positions of s = 0 but has its own u, so the texture can run through to 1 there.
    for (int r = 0; r <= rows; ++r)
        for (int c = 0; c <= columns; ++c)
            v.push_back(at(static_cast<float>(c) / columns, static_cast<float>(r) / rows));
    // Row-major numbering: with 4 columns a row has 5 vertices, so column 1 of row 2 is base + 11.
    auto id = [&](int c, int r) { return base + static_cast<std::uint32_t>(r * (columns + 1) + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            idx.insert(idx.end(), {id(c, r), id(c + 1, r), id(c + 1, r + 1), id(c, r), id(c + 1, r + 1), id(c, r + 1)});
        }
    }
}

// A flat polygon (convex, in order) with one normal.
void addFan(Vertices& v, Indices& idx, const std::vector<Vec3>& points, Vec3 normal, const std::vector<Vec2>& uvs) {
    auto base = static_cast<std::uint32_t>(v.size());
    // uvs must have an entry for every point.
    for (std::size_t i = 0; i < points.size(); ++i) v.push_back({points[i], normal, uvs[i]});
    // Four points give the triangles 0 1 2 and 0 2 3; fewer than three give none.
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) idx.insert(idx.end(), {base, base + i, base + i + 1});
}

std::shared_ptr<Mesh> finish(Vertices v, Indices idx) {
    auto mesh = std::make_shared<Mesh>(std::move(v), std::move(idx));
    Primitives::orientToNormals(*mesh);
    return mesh;
}

Vec3 ring(float radius, float y, float s) {
    // s = 0 lies on +x, s = 0.25 on +z, and s = 1 is back at the start.
    float phi = s * 2.0f * math::kPi;
    return {radius * std::cos(phi), y, radius * std::sin(phi)};
}

}  // namespace

void Primitives::orientToNormals(Mesh& mesh) {
    // The mesh hands out const data, so this edits copies and gives them back through set, which
    // also refreshes bounds and version.
    std::vector<MeshVertex> v = mesh.vertices();
    std::vector<std::uint32_t> idx = mesh.indices();
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const MeshVertex& a = v[idx[i]];
        const MeshVertex& b = v[idx[i + 1]];
        const MeshVertex& c = v[idx[i + 2]];
        Vec3 face = glm::cross(b.position - a.position, c.position - a.position);
        // Exchanging two corners reverses the face. Summing the three normals judges a curved
        // surface by its average, and a triangle without area gives 0 and stays as it is.
        if (glm::dot(face, a.normal + b.normal + c.normal) < 0.0f) std::swap(idx[i + 1], idx[i + 2]);
    }
    mesh.set(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::box(Vec3 size) {
    Vertices v;
    Indices idx;
    Vec3 h = size * 0.5f;
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (Vec3 n : normals) {
        // up must not be parallel to the normal, or the cross product is zero and the face
        // collapses; hence z for the top and bottom.
        Vec3 up = std::abs(n.y) > 0.5f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
        Vec3 right = glm::cross(n, up);
        // Multiplying by component picks the half extent along each axis: for size (2, 4, 6) and
        // normal +y, c is (0, 2, 0), r is (1, 0, 0) and u is (0, 0, 3).
        Vec3 c = n * h;
        Vec3 r = right * h;
        Vec3 u = up * h;
        addFan(v, idx, {c - r + u, c + r + u, c + r - u, c - r - u}, n, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::cylinder(float radius, float height, int segments) {
    segments = std::max(segments, 3);
    Vertices v;
    Indices idx;
    float h = height * 0.5f;
    addGrid(v, idx, segments, 1, [&](float s, float t) {
        Vec3 p = ring(radius, h - t * height, s);
        return MeshVertex{p, math::normalized(Vec3(p.x, 0, p.z)), {s, t}};
    });
    // The caps have vertices of their own, so the rim has a sideways normal for the wall and an
    // upright one for the cap.
    for (float side : {1.0f, -1.0f}) {
        std::vector<Vec3> points;
        std::vector<Vec2> uvs;
        // A fan closes itself, so unlike the wall's grid it must not repeat the first point.
        for (int i = 0; i < segments; ++i) {
            Vec3 p = ring(radius, side * h, static_cast<float>(i) / segments);
            points.push_back(p);
            uvs.push_back({0.5f + 0.5f * p.x / radius, 0.5f - 0.5f * p.z / radius});
        }
        addFan(v, idx, points, {0, side, 0}, uvs);
    }
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::sphere(float radius, int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Vertices v;
    Indices idx;
    addGrid(v, idx, segments, rings, [&](float s, float t) {
        // theta runs from the top pole at t = 0 through the equator at 0.5 to the bottom pole. The
        // first and last rows shrink to a point, so one triangle in each cell there has
        // practically no area.
        float theta = t * math::kPi;
        Vec3 n = ring(std::sin(theta), std::cos(theta), s);
        return MeshVertex{n * radius, n, {s, t}};
    });
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::capsule(float radius, float height, int segments, int rings) {
    segments = std::max(segments, 3);
    // Rounds down to an even count so that both hemispheres get the same number of rings: 7
    // becomes 6, three each.
    rings = std::max(rings / 2 * 2, 2);
    // A height below two radii leaves no tube, and the result is a sphere of the given radius.
    float half = std::max(height * 0.5f - radius, 0.0f);
    // Length of the profile from pole to pole. v follows the distance along it, so the texture
    // keeps one scale over caps and tube: radius 0.5 and height 2 give about 2.571, of which each
    // cap takes 0.305.
    float length = 2.0f * half + math::kPi * radius;
    Vertices v;
    Indices idx;
    // Two hemispheres and the tube between them: three grids sharing their seam rings.
    auto cap = [&](float theta0, float theta1, float offset, float v0) {
        addGrid(v, idx, segments, rings / 2, [&](float s, float t) {
            float theta = theta0 + t * (theta1 - theta0);
            Vec3 n = ring(std::sin(theta), std::cos(theta), s);
            float along = v0 + t * (math::kPi * 0.5f * radius) / length;
            return MeshVertex{n * radius + Vec3(0, offset, 0), n, {s, along}};
        });
    };
    float capLength = math::kPi * 0.5f * radius / length;
    cap(0.0f, math::kPi * 0.5f, half, 0.0f);
    if (half > 0.0f) {
        addGrid(v, idx, segments, 1, [&](float s, float t) {
            Vec3 n = ring(1.0f, 0.0f, s);
            return MeshVertex{
                n * radius + Vec3(0, half - t * 2.0f * half, 0), n, {s, capLength + t * (1.0f - 2.0f * capLength)}};
        });
    }
    cap(math::kPi * 0.5f, math::kPi, -half, 1.0f - capLength);
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::plane(Vec2 size, int subdivisions, float uvTiles) {
    subdivisions = std::max(subdivisions, 1);
    Vertices v;
    Indices idx;
    addGrid(v, idx, subdivisions, subdivisions, [&](float s, float t) {
        Vec3 p{(s - 0.5f) * size.x, 0.0f, (0.5f - t) * size.y};
        return MeshVertex{p, {0, 1, 0}, {s * uvTiles, t * uvTiles}};
    });
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::prism(const std::vector<Vec2>& outline, float width) {
    Vertices v;
    Indices idx;
    float h = width * 0.5f;
    std::size_t n = outline.size();
    // Fewer than three points enclose no area; the caller gets an empty mesh, not null.
    if (n < 3) return std::make_shared<Mesh>();
    Vec2 centre(0.0f);
    for (Vec2 p : outline) centre += p;
    centre /= static_cast<float>(n);
    Vec2 lo = outline[0];
    Vec2 hi = outline[0];
    for (Vec2 p : outline) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // The minimum extent avoids a division by zero in the uvs when the outline has no width or
    // height.
    Vec2 extent = glm::max(hi - lo, Vec2(1e-4f));
    for (float side : {1.0f, -1.0f}) {
        std::vector<Vec3> points;
        std::vector<Vec2> uvs;
        for (Vec2 p : outline) {
            points.push_back({side * h, p.y, p.x});
            uvs.push_back({(p.x - lo.x) / extent.x, (hi.y - p.y) / extent.y});
        }
        addFan(v, idx, points, {side, 0, 0}, uvs);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = outline[i];
        Vec2 b = outline[(i + 1) % n];
        Vec2 edge = b - a;
        Vec2 out = math::normalized(Vec2(edge.y, -edge.x));
        // The perpendicular's sign depends on whether the outline runs clockwise or not. Comparing
        // it with the direction from the centre to the edge's middle makes both orders work, which
        // relies on the outline being convex.
        if (glm::dot(out, (a + b) * 0.5f - centre) < 0.0f) out = -out;
        Vec3 normal{0.0f, out.y, out.x};
        addFan(v, idx, {{-h, a.y, a.x}, {h, a.y, a.x}, {h, b.y, b.x}, {-h, b.y, b.x}}, normal,
               {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    }
    return finish(std::move(v), std::move(idx));
}

std::shared_ptr<Mesh> Primitives::terrain(const std::vector<float>& heights, int samplesX, int samplesZ, Vec3 size,
                                          float uvTiles) {
    samplesX = std::max(samplesX, 2);
    samplesZ = std::max(samplesZ, 2);
    // Clamping lets the normals ask for neighbours beyond the border, and a sample missing from
    // heights counts as 0.
    auto height = [&](int x, int z) {
        x = std::clamp(x, 0, samplesX - 1);
        z = std::clamp(z, 0, samplesZ - 1);
        std::size_t at = static_cast<std::size_t>(z) * samplesX + x;
        return at < heights.size() ? heights[at] * size.y : 0.0f;
    };
    float dx = size.x / (samplesX - 1);
    float dz = size.z / (samplesZ - 1);
    Vertices v;
    Indices idx;
    addGrid(v, idx, samplesX - 1, samplesZ - 1, [&](float s, float t) {
        // s is a column number divided by samplesX - 1, so rounding recovers that number where
        // truncation could land one below.
        int x = static_cast<int>(std::lround(s * (samplesX - 1)));
        int z = static_cast<int>(std::lround(t * (samplesZ - 1)));
        // The normal leans away from the rise: heights 0 and 2 on either side with dx = 1 give x =
        // -1, a 45 degree slope.
        Vec3 n = math::normalized(Vec3((height(x - 1, z) - height(x + 1, z)) / (2.0f * dx), 1.0f,
                                       (height(x, z - 1) - height(x, z + 1)) / (2.0f * dz)));
        return MeshVertex{{x * dx, height(x, z), z * dz}, n, {s * uvTiles, t * uvTiles}};
    });
    return finish(std::move(v), std::move(idx));
}

}  // namespace host

/*
 * Builds strips that turn their flat side to the camera, and supplies the material effects use
 * when they have none.
 */
#include "host/render/Ribbon.h"

namespace host {

void Ribbon::build(const std::vector<Point>& points, const CameraView& view, std::vector<DynamicVertex>& vertices,
                   std::vector<std::uint32_t>& indices) {
    if (points.size() < 2) return;
    auto base = static_cast<std::uint32_t>(vertices.size());
    std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The ends have one neighbour, so they use themselves as the other: point 0 takes its
        // direction from points 0 and 1.
        Vec3 before = points[i > 0 ? i - 1 : 0].position;
        Vec3 after = points[i + 1 < n ? i + 1 : n - 1].position;
        Vec3 tangent = math::normalized(after - before);
        Vec3 toCamera = math::normalized(view.position - points[i].position);
        Vec3 side = math::normalized(glm::cross(tangent, toCamera));
        // A strip running straight at the camera gives no side vector, so the camera's up replaces
        // the view direction.
        if (side == Vec3(0.0f)) side = math::normalized(glm::cross(tangent, view.up));
        Vec3 offset = side * (points[i].width * 0.5f);
        vertices.push_back({points[i].position - offset, {points[i].u, 0.0f}, points[i].colour});
        vertices.push_back({points[i].position + offset, {points[i].u, 1.0f}, points[i].colour});
    }
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // The base offset lets strips share one list: with base 10, segment 1 gives 12, 13, 15 and
        // 12, 15, 14.
        std::uint32_t a = base + 2 * i;
        indices.insert(indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
}

const std::shared_ptr<Material>& Ribbon::defaultMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>(Color(1.0f));
        m->setName("default effect");
        m->shading = Material::Shading::Unlit;
        m->blend = Material::Blend::Alpha;
        m->castShadows = false;
        return m;
    }();
    return material;
}

}  // namespace host

/*
 * Stores a line's points and, for a given camera, turns them into ribbon geometry. Width and
 * colour are worked out per point here, while Ribbon produces the vertices and indices.
 */
#include "host/render/LineRenderer.h"

#include <algorithm>

#include "host/core/Transform.h"
#include "host/render/RenderReflect.h"
#include "host/render/Ribbon.h"

namespace host {

void LineRenderer::setPositionCount(int count) {
    // A negative count empties the line; cast unclamped, it would become a huge size.
    positions_.resize(static_cast<std::size_t>(std::max(count, 0)), Vec3(0.0f));
}

void LineRenderer::setPosition(int index, Vec3 position) {
    if (index >= 0 && index < positionCount()) positions_[static_cast<std::size_t>(index)] = position;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && index < positionCount() ? positions_[static_cast<std::size_t>(index)] : Vec3(0.0f);
}

void LineRenderer::buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                                 std::vector<std::uint32_t>& indices) {
    // Besides having nothing to draw, a single point would make last zero and the division below
    // invalid.
    if (positions_.size() < 2) return;
    Color tint = sharedMaterial() ? sharedMaterial()->colour : Color(1.0f);
    const Transform* t = transform();
    std::vector<Ribbon::Point> points;
    float last = static_cast<float>(positions_.size() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        // The blend follows the index, not the distance, so unevenly spaced points taper unevenly.
        // With three points and widths 0.1 to 0.3, the middle one gets 0.2.
        float f = i / last;
        // Without a transform, local positions are used as world positions.
        Vec3 p = useWorldSpace || !t ? positions_[i] : t->transformPoint(positions_[i]);
        points.push_back(
            {p, startWidth + (endWidth - startWidth) * f, (startColor + (endColor - startColor) * f) * tint, f});
    }
    Ribbon::build(points, view, vertices, indices);
}

void LineRenderer::reflect(Reflector<LineRenderer>& r) {
    r.base<Renderer>().field("positions", &LineRenderer::positions_);
    r.field("startWidth", &LineRenderer::startWidth).field("endWidth", &LineRenderer::endWidth);
    r.field("startColor", &LineRenderer::startColor).field("endColor", &LineRenderer::endColor);
    r.field("useWorldSpace", &LineRenderer::useWorldSpace);
}

}  // namespace host

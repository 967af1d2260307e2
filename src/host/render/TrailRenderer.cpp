/*
 * Records where the object has been and draws those points as a ribbon. advance drops expired
 * samples, adds new ones and stores the time by which buildGeometry ages them, so it has to run
 * first. points_ is in order of birth, oldest at the front, which is why expiry can stop at the
 * first sample young enough.
 */
#include "host/render/TrailRenderer.h"

#include <algorithm>

#include "host/core/Transform.h"
#include "host/render/RenderReflect.h"
#include "host/render/Ribbon.h"

namespace host {

void TrailRenderer::advance(float /*dt*/, double now) {
    now_ = now;
    if (time <= 0.0f) {
        points_.clear();
        return;
    }
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    const Transform* t = transform();
    // Expiry above runs even when not emitting, so the samples of a stopped trail still die away.
    if (!emitting || !t) return;
    Vec3 p = t->position();
    if (points_.empty() || glm::distance(points_.back().position, p) >= minVertexDistance) points_.push_back({p, now});
}

void TrailRenderer::buildGeometry(const CameraView& view, std::vector<DynamicVertex>& vertices,
                                  std::vector<std::uint32_t>& indices) {
    const Transform* t = transform();
    if (points_.empty() || !t || time <= 0.0f) return;
    Color tint = sharedMaterial() ? sharedMaterial()->colour : Color(1.0f);
    std::vector<Ribbon::Point> points;
    auto add = [&](Vec3 p, double born) {
        // Age as a share of time: born 0.5 s ago with time 2 gives 0.25, a quarter of the way from
        // the start width and colour to the end ones.
        float f = std::clamp(static_cast<float>((now_ - born) / time), 0.0f, 1.0f);  // 0 at the object
        points.push_back(
            {p, startWidth + (endWidth - startWidth) * f, (startColor + (endColor - startColor) * f) * tint, f});
    };
    // The newest end follows the object between samples.
    add(t->position(), now_);
    // Reversed, because the ribbon begins at the object and runs towards the oldest sample.
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) add(it->position, it->born);
    Ribbon::build(points, view, vertices, indices);
}

void TrailRenderer::reflect(Reflector<TrailRenderer>& r) {
    r.base<Renderer>().field("time", &TrailRenderer::time);
    r.field("startWidth", &TrailRenderer::startWidth).field("endWidth", &TrailRenderer::endWidth);
    r.field("startColor", &TrailRenderer::startColor).field("endColor", &TrailRenderer::endColor);
    r.field("minVertexDistance", &TrailRenderer::minVertexDistance).field("emitting", &TrailRenderer::emitting);
}

}  // namespace host

#pragma once

#include <algorithm>
#include <cmath>

#include "host/core/Math.h"

// Signed distances (texels, negative inside) of the simple shapes the game's pictures are drawn
// from, and their antialiased coverage.
namespace picture {

inline float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

inline float circle(float x, float y, float cx, float cy, float r) { return std::hypot(x - cx, y - cy) - r; }

inline float roundedBox(float x, float y, float cx, float cy, float halfW, float halfH, float radius) {
    const float qx = std::abs(x - cx) - halfW + radius;
    const float qy = std::abs(y - cy) - halfH + radius;
    return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Distance to the segment a-b, minus half its width.
inline float segment(float x, float y, float ax, float ay, float bx, float by, float halfWidth) {
    const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    const float t = std::clamp((px * dx + py * dy) / std::max(dx * dx + dy * dy, 1e-6f), 0.0f, 1.0f);
    return std::hypot(px - dx * t, py - dy * t) - halfWidth;
}

// A five-pointed star of outer radius r pointing up (y grows downwards); rf sets how deep the
// points are cut (0.4 a classic star).
inline float star5(float x, float y, float cx, float cy, float r, float rf) {
    const float k1x = 0.809016994f, k1y = -0.587785252f;
    const float k2x = -k1x, k2y = k1y;
    float px = std::abs(x - cx), py = cy - y;
    float d = std::max(k1x * px + k1y * py, 0.0f);
    px -= 2.0f * d * k1x;
    py -= 2.0f * d * k1y;
    d = std::max(k2x * px + k2y * py, 0.0f);
    px -= 2.0f * d * k2x;
    py -= 2.0f * d * k2y;
    px = std::abs(px);
    py -= r;
    const float bax = rf * -k1y, bay = rf * k1x - 1.0f;
    const float h = std::clamp((px * bax + py * bay) / (bax * bax + bay * bay), 0.0f, r);
    const float ex = px - bax * h, ey = py - bay * h;
    return std::hypot(ex, ey) * (py * bax - px * bay > 0.0f ? 1.0f : -1.0f);
}

// Alpha-over of a colour with a coverage onto what is there.
inline host::Color over(const host::Color& below, const host::Color& above, float cover) {
    const float a = above.a * cover;
    const float outA = a + below.a * (1.0f - a);
    if (outA <= 0.0f) return host::Color(0.0f);
    const host::Vec3 rgb = (host::Vec3(above) * a + host::Vec3(below) * below.a * (1.0f - a)) / outA;
    return host::Color(rgb, outA);
}

}  // namespace picture

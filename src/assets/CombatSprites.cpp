#include "assets/CombatSprites.h"

#include <algorithm>
#include <cmath>

#include "assets/PictureShapes.h"
#include "host/render/TextureLibrary.h"
#include "host/render/TexturePaint.h"

using host::Color;
using host::Texture;
using host::TexturePaint;

namespace {

constexpr float kRim = 2.5f;  // texels of dark rim round a shape, so it reads on snow and sand

std::shared_ptr<Texture> shape(int width, int height, const std::function<float(float, float)>& distanceAt) {
    return TexturePaint::paint(width, height, Texture::Wrap::Clamp, [=](int x, int y) {
        const float d = distanceAt(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
        const Color rim(0.05f, 0.05f, 0.05f, 0.85f * picture::coverage(d - kRim));
        return picture::over(rim, Color(1.0f), picture::coverage(d));
    });
}

}  // namespace

void registerCombatSprites() {
    using host::TextureLibrary;
    // Four short strokes pointing at the centre, the centre itself left open.
    TextureLibrary::add("textures/hitMarker", [] {
        return shape(64, 64, [](float x, float y) {
            float d = 1e9f;
            for (const float sx : {-1.0f, 1.0f})
                for (const float sy : {-1.0f, 1.0f})
                    d = std::min(d, picture::segment(x, y, 32 + sx * 9, 32 + sy * 9, 32 + sx * 24, 32 + sy * 24, 3.0f));
            return d;
        });
    });
    // A chevron pointing down at the tank under it.
    TextureLibrary::add("textures/markerChevron", [] {
        return shape(64, 48, [](float x, float y) {
            return std::min(picture::segment(x, y, 10, 10, 32, 36, 5.0f), picture::segment(x, y, 54, 10, 32, 36, 5.0f));
        });
    });
    // A filled triangle pointing up (turned toward the enemy where drawn).
    TextureLibrary::add("textures/edgeArrow", [] {
        return shape(64, 64, [](float x, float y) {
            const float a = picture::segment(x, y, 32, 8, 10, 54, 0.0f);
            const float b = picture::segment(x, y, 32, 8, 54, 54, 0.0f);
            const float c = picture::segment(x, y, 10, 54, 54, 54, 0.0f);
            const float edge = std::min({a, b, c});
            // Inside the triangle: above the base and between the two sides.
            const bool inside = y < 54 && std::abs(x - 32) < (y - 8) * (22.0f / 46.0f);
            return inside ? -edge : edge;
        });
    });
    // A band of a ring seen from its centre, arching over the top: where a hit came from.
    TextureLibrary::add("textures/hitArc", [] {
        return shape(128, 48, [](float x, float y) {
            const float cx = 64, cy = 150, r = 130;
            const float ring = std::abs(std::hypot(x - cx, y - cy) - r) - 7.0f;
            const float angle = std::abs(std::atan2(x - cx, cy - y));
            return std::max(ring, (angle - 0.42f) * r);
        });
    });
    // Clear in the middle, red toward the edges.
    TextureLibrary::add("textures/lowHealthVignette", [] {
        return TexturePaint::paint(128, 128, Texture::Wrap::Clamp, [](int x, int y) {
            const float dx = (static_cast<float>(x) + 0.5f - 64) / 64;
            const float dy = (static_cast<float>(y) + 0.5f - 64) / 64;
            const float edge = std::clamp((std::max(std::abs(dx), std::abs(dy)) - 0.55f) / 0.45f, 0.0f, 1.0f);
            return Color(1.0f, 1.0f, 1.0f, edge * edge);
        });
    });
}

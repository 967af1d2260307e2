#include "hud/EdgeArrows.h"

#include <algorithm>
#include <cmath>

#include "host/content/Reflect.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "hud/HitDirectionMark.h"
#include "state/SidePalette.h"
#include "tanks/Tank.h"

namespace {
constexpr float kDegrees = 57.29578f;
}  // namespace

void EdgeArrows::reflect(host::Reflector<EdgeArrows>& r) {
    r.field("Texture", &EdgeArrows::Texture).field("Size", &EdgeArrows::Size).field("NearSize", &EdgeArrows::NearSize);
    r.field("Margin", &EdgeArrows::Margin)
        .field("TopMargin", &EdgeArrows::TopMargin)
        .field("Range", &EdgeArrows::Range);
}

host::Vec2 EdgeArrows::edgePoint(float bearing, host::Vec2 screen, float margin, float topMargin) {
    const float a = bearing / kDegrees;
    const host::Vec2 direction{std::sin(a), -std::cos(a)};  // y down: ahead is up the screen
    const host::Vec2 centre = screen * 0.5f;
    const float halfW = std::max(1.0f, centre.x - margin);
    const float halfUp = std::max(1.0f, centre.y - topMargin);
    const float halfDown = std::max(1.0f, centre.y - margin);
    const float halfH = direction.y < 0 ? halfUp : halfDown;
    // Out along the direction until the first edge of the inset rectangle.
    const float tx = std::abs(direction.x) > 1e-6f ? halfW / std::abs(direction.x) : 1e9f;
    const float ty = std::abs(direction.y) > 1e-6f ? halfH / std::abs(direction.y) : 1e9f;
    return centre + direction * std::min(tx, ty);
}

void EdgeArrows::OnGui() {
    drawn_ = 0;
    const host::Camera* camera = viewCamera();
    const Tank* tank = playerTank();
    if (!Texture || hiddenNow() || !camera || !tank || !camera->transform()) return;
    const float px = unitPx();
    const host::Vec2 screen{static_cast<float>(host::Screen::width()), static_cast<float>(host::Screen::height())};
    const float range = Range > 0 ? Range : radarRange();
    const host::Vec3 here = tank->transform()->position();
    const host::Vec3 forward = camera->transform()->forward();
    host::Color colour = Quorvan::SidePalette::enemy();
    const host::Mat3 previousMatrix = host::Gui::matrix();
    const host::Color previous = host::Gui::color();
    for (host::SceneObject* enemy : enemiesWithin(range)) {
        const host::Vec3 there = enemy->transform().position();
        const host::Vec3 v = camera->worldToViewportPoint(there + host::Vec3{0, 1, 0});
        if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) continue;  // in view: its marker shows it
        const float bearing = HitDirectionMark::bearing(forward, here, there);
        const host::Vec2 at = edgePoint(bearing, screen, Margin * px, TopMargin * px);
        const float nearness = 1.0f - host::math::clamp01(host::math::distance(there, here) / range);
        const float side = (Size + (NearSize - Size) * nearness) * px;
        host::Gui::setMatrix(previousMatrix);
        host::Gui::rotateAroundPivot(bearing, at);
        host::Gui::setColor(colour);
        host::Gui::drawTexture({at.x - side / 2, at.y - side / 2, side, side}, *Texture);
        ++drawn_;
    }
    host::Gui::setMatrix(previousMatrix);
    host::Gui::setColor(previous);
}

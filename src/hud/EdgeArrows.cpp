/*
 * Draws an arrow toward each enemy in range that the camera doesn't show. Every GUI pass starts
 * afresh: an enemy is tested in viewport space, and one out of view gets a bearing that sets both
 * the arrow's place and its rotation, and a size that depends on its distance from the player's
 * tank.
 */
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
    r.field("RadiusX", &EdgeArrows::RadiusX).field("RadiusY", &EdgeArrows::RadiusY).field("Range", &EdgeArrows::Range);
}

// Places a bearing in degrees on an ellipse round the screen's centre, with RadiusX and RadiusY as
// shares of the screen's width and height: 0 lands straight above the centre, 90 directly to its
// right.
host::Vec2 EdgeArrows::arrowPoint(float bearing, host::Vec2 screen) const {
    const float a = bearing / kDegrees;
    // y down: ahead is up the screen.
    return screen * 0.5f + host::Vec2{std::sin(a) * RadiusX * screen.x, -std::cos(a) * RadiusY * screen.y};
}

void EdgeArrows::OnGui() {
    // Reset before the early return, so a pass that draws nothing leaves a count of zero.
    drawn_ = 0;
    const host::Camera* camera = viewCamera();
    const Tank* tank = playerTank();
    if (!Texture || hiddenNow() || !camera || !tank || !camera->transform()) return;
    const float px = unitPx();
    const host::Vec2 screen{static_cast<float>(host::Screen::width()), static_cast<float>(host::Screen::height())};
    // A Range of zero or less falls back to the radar's range.
    const float range = Range > 0 ? Range : radarRange();
    const host::Vec3 here = tank->transform()->position();
    const host::Vec3 forward = camera->transform()->forward();
    host::Color colour = Quorvan::SidePalette::enemy();
    const host::Mat3 previousMatrix = host::Gui::matrix();
    const host::Color previous = host::Gui::color();
    for (host::SceneObject* enemy : enemiesWithin(range)) {
        const host::Vec3 there = enemy->transform().position();
        const host::Vec3 v = camera->worldToViewportPoint(there + host::Vec3{0, 1, 0});
        // Without v.z > 0, an enemy behind the camera could project into 0..1 and lose its arrow.
        if (v.z > 0 && v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) continue;  // in view: its marker shows it
        const float bearing = HitDirectionMark::bearing(forward, here, there);
        const host::Vec2 at = arrowPoint(bearing, screen);
        // Runs from 0 at the edge of the range to 1 at the tank; an enemy at half the range gets a
        // side midway between Size and NearSize.
        const float nearness = 1.0f - host::math::clamp01(host::math::distance(there, here) / range);
        const float side = (Size + (NearSize - Size) * nearness) * px;
        // Each arrow starts from the matrix found on entry, so one arrow's rotation doesn't carry
        // over to the next.
        host::Gui::setMatrix(previousMatrix);
        host::Gui::rotateAroundPivot(bearing, at);
        host::Gui::setColor(colour);
        host::Gui::drawTexture({at.x - side / 2, at.y - side / 2, side, side}, *Texture);
        ++drawn_;
    }
    // Matrix and colour are shared GUI state, put back for whatever draws next.
    host::Gui::setMatrix(previousMatrix);
    host::Gui::setColor(previous);
}

/*
 * Draws the markers in one immediate-mode pass: each enemy within range is measured from the
 * player's tank, projected through the view camera and, if it lands on screen, given a tinted
 * texture and a distance label. Nothing carries over between passes except the count of markers
 * drawn. Without a texture, camera or player tank, the pass ends with that count at zero.
 */
#include "hud/EnemyMarkers.h"

#include <cmath>

#include <fmt/format.h>

#include "host/content/Reflect.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "host/render/Texture.h"
#include "hud/ShadowedLabel.h"
#include "state/SidePalette.h"
#include "tanks/Tank.h"

void EnemyMarkers::reflect(host::Reflector<EnemyMarkers>& r) {
    r.field("Texture", &EnemyMarkers::Texture).field("Width", &EnemyMarkers::Width);
    r.field("FontUnits", &EnemyMarkers::FontUnits).field("HeightAbove", &EnemyMarkers::HeightAbove);
    r.field("MinDistance", &EnemyMarkers::MinDistance).field("Range", &EnemyMarkers::Range);
}

void EnemyMarkers::OnGui() {
    drawn_ = 0;
    const host::Camera* camera = viewCamera();
    const Tank* tank = playerTank();
    if (!Texture || hiddenNow() || !camera || !tank) return;
    const float px = unitPx();
    const float width = static_cast<float>(host::Screen::width());
    const float height = static_cast<float>(host::Screen::height());
    // The height follows the texture's proportions: a 64 by 32 texture at Width 24 and 2 px per
    // unit is drawn 48 by 24. The max keeps a zero texture width from dividing by zero.
    const host::Vec2 size{Width * px, Width * px * static_cast<float>(Texture->height()) /
                                          static_cast<float>(std::max(1, Texture->width()))};
    const host::Color colour = Quorvan::SidePalette::enemy();
    const host::Vec3 here = tank->transform()->position();
    const host::Color previous = host::Gui::color();
    for (host::SceneObject* enemy : enemiesWithin(Range > 0 ? Range : radarRange())) {
        const host::Vec3 there = enemy->transform().position();
        const float distance = host::math::distance(there, here);
        if (distance < MinDistance) continue;
        const host::Vec3 s = camera->worldToScreenPoint(there + host::Vec3{0, HeightAbove, 0});
        // A point behind the camera can still have x and y inside the screen, so depth is tested
        // as well.
        if (s.z <= 0 || s.x < 0 || s.x > width || s.y < 0 || s.y > height) continue;
        // Screen y runs up and GUI y down: on a screen 1080 high, 700 becomes 380.
        const host::Vec2 tip{s.x, height - s.y};  // GUI px, y down: the chevron's point
        host::Gui::setColor(colour);
        host::Gui::drawTexture({tip.x - size.x / 2, tip.y - size.y, size.x, size.y}, *Texture);
        ShadowedLabel::drawCentred({tip.x, tip.y - size.y - FontUnits * px * 0.8f},
                                   fmt::format("{}m", static_cast<int>(std::lround(distance))),
                                   static_cast<int>(FontUnits * px), {1.0f, 1.0f, 1.0f, 0.95f});
        ++drawn_;
    }
    // The GUI colour is shared state, so whatever draws next must find it as it was.
    host::Gui::setColor(previous);
}

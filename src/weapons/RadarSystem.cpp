/*
 * Draws a square radar at an edge of the screen, with blips for tagged objects around a centre
 * object. Each update first derives the side in pixels from the screen, then the metres per pixel
 * and the top-left corner, which both build on that side. The GUI pass reads these results, turns
 * world offsets into pixel offsets, drops what falls outside the circle, and puts the shared GUI
 * matrix and colour back at the end.
 */
#include "weapons/RadarSystem.h"

#include <algorithm>

#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "host/render/Texture.h"
#include "state/GameControl.h"
#include "state/SidePalette.h"

namespace {
constexpr float kMmPerInch = 25.4f;
}  // namespace

// The specialization has to stand before reflect registers PositionAlignment. The array size must
// match the entries: a larger count would leave a pair with a null name.
template <>
struct host::EnumNames<Zelkcomponent::Alignment> {
    static constexpr std::array<std::pair<Zelkcomponent::Alignment, const char*>, 7> values{
        {{Zelkcomponent::Alignment::None, "None"},
         {Zelkcomponent::Alignment::LeftTop, "LeftTop"},
         {Zelkcomponent::Alignment::RightTop, "RightTop"},
         {Zelkcomponent::Alignment::LeftBot, "LeftBot"},
         {Zelkcomponent::Alignment::RightBot, "RightBot"},
         {Zelkcomponent::Alignment::MiddleTop, "MiddleTop"},
         {Zelkcomponent::Alignment::MiddleBot, "MiddleBot"}}};
};

float RadarSystem::sideFor(float width, float height, float dpi) const {
    const float pxPerMm = dpi / kMmPerInch;
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. With the default limits, 1080 px of height at 254 dpi asks for 270 px, inside the
    // bounds of 150 and 450.
    const float side =
        std::clamp(height * HeightFraction, MinSideMm * pxPerMm, std::max(MinSideMm, MaxSideMm) * pxPerMm);
    // A small screen at a high DPI would make the physical minimum cover the battle: the corner wins.
    return std::min(side, std::min(width, height) * MaxShortSideFraction);
}

void RadarSystem::OnStart() {
    Size = sideFor(static_cast<float>(host::Screen::width()), static_cast<float>(host::Screen::height()),
                   host::Screen::dpi());
}

void RadarSystem::OnUpdate() {
    using Zelkcomponent::Alignment;
    // Without a Player the radar centres on its own object.
    if (!Player) Player = sceneObject();
    // The screen may change size after the first frame (a window that opens late, a phone turned).
    Size = sideFor(static_cast<float>(host::Screen::width()), static_cast<float>(host::Screen::height()),
                   host::Screen::dpi());
    if (RangeMeters > 0 && Size > 0) {
        // The edge of the drawing is RangeMeters away: a fixed pixel scale showed only the few
        // tens of metres its pixels happened to cover, and missed enemies at the start.
        Distance = Size / 2;
        // Distance is in pixels here, so Distance * Scale gives back RangeMeters. With Size 200
        // and RangeMeters 300, Distance is 100 and Scale is 3, and an object 150 m away lands 50
        // px from the centre.
        Scale = RangeMeters / Distance;
    }
    // OnGui divides by Scale, so zero or a negative value from content becomes 1.
    if (Scale <= 0) Scale = 1.0f;
    const float w = static_cast<float>(host::Screen::width());
    const float h = static_cast<float>(host::Screen::height());
    const float halfW = static_cast<float>(host::Screen::width() / 2);
    host::Vec2 corner{0};
    switch (PositionAlignment) {
        case Alignment::None:
        case Alignment::LeftTop:
            corner = {0, 0};
            break;
        case Alignment::RightTop:
            corner = {w - Size, 0};
            break;
        case Alignment::LeftBot:
            corner = {0, h - Size};
            break;
        case Alignment::RightBot:
            corner = {w - Size, h - Size};
            break;
        case Alignment::MiddleTop:
            corner = {halfW - Size / 2, Size};
            break;
        case Alignment::MiddleBot:
            corner = {halfW - Size / 2, h - Size};
            break;
    }
    // The offset is added in the same direction for every alignment: positive values move the
    // radar right and down, even from the right or bottom edge.
    inposition = PositionOffset + corner;
    Show = !GameControl::Instance().gamePause;
}

// The match is exact and case-sensitive; any other tag gets the friendly colour.
host::Color RadarSystem::tintFor(const std::string& tag) {
    return tag == "Enemy" ? Quorvan::SidePalette::enemy() : Quorvan::SidePalette::friendly();
}

void RadarSystem::OnGui() {
    // Finding the blips walks the whole scene: not worth it for a run nobody watches.
    if (!Show || !host::Gui::recording()) return;
    const host::Mat3 previousMatrix = host::Gui::matrix();
    const host::Color previousColor = host::Gui::color();
    // Alpha replaces the alpha of ColorMult.
    host::Gui::setColor({ColorMult.r, ColorMult.g, ColorMult.b, Alpha});
    const host::Vec2 centre = inposition + host::Vec2{Size / 2, Size / 2};
    // Turning the matrix leaves distances from the centre unchanged, so the range tests below can
    // work on unrotated points.
    if (MapRotation) host::Gui::rotateAroundPivot(-transform()->eulerAngles().y, centre);
    // A tag without a texture at the same index is not drawn.
    const size_t tags = std::min(EnemyTag.size(), Navtexture.size());
    for (size_t i = 0; i < tags && Player; ++i) {
        const auto& blip = Navtexture[i];
        if (!blip) continue;
        const host::Color tint = tintFor(EnemyTag[i]);
        const float blipPx = BlipMm * host::Screen::dpi() / kMmPerInch;
        const host::Vec3 centreWorld = Player->transform().position();
        for (host::SceneObject* object : sceneObject()->world().findAllWithTag(EnemyTag[i])) {
            const host::Vec3 there = object->transform().position();
            // This distance includes height, though the blip's place uses only x and z: at a range
            // of 300 m, an object 200 m away on the ground and 250 m up is about 320 m off and is
            // skipped.
            if (host::math::distance(there, centreWorld) > Distance * Scale) continue;
            // GUI y grows downwards, so z is negated to put larger z higher on the radar.
            const host::Vec2 point =
                centre + host::Vec2{(there.x - centreWorld.x) / Scale, -(there.z - centreWorld.z) / Scale};
            if (glm::length(point - centre) + static_cast<float>(blip->width() / 2) >= Size / 2) continue;
            // Held at 1 or more so that textures are never enlarged: Scale 4 with NavtextureSize 2
            // halves them.
            const float shrink = std::max(Scale / NavtextureSize, 1.0f);
            const host::Vec2 size = RangeMeters > 0 ? host::Vec2{blipPx, blipPx}
                                                    : host::Vec2{static_cast<float>(blip->width()) / shrink,
                                                                 static_cast<float>(blip->height()) / shrink};
            host::Gui::drawTexture({point.x - size.x / 2, point.y - size.y / 2, size.x, size.y}, *blip,
                                   host::ScaleMode::StretchToFill, true, 0.0f, tint);
        }
    }
    if (NavBG) host::Gui::drawTexture({inposition.x, inposition.y, Size, Size}, *NavBG);
    host::Gui::rotateAroundPivot(transform()->eulerAngles().x, centre);
    if (NavCompass) {
        const host::Vec2 size{static_cast<float>(NavCompass->width()), static_cast<float>(NavCompass->height())};
        host::Gui::drawTexture({centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y}, *NavCompass);
    }
    // Other GUI drawing shares this state and would otherwise inherit the rotation and tint.
    host::Gui::setMatrix(previousMatrix);
    host::Gui::setColor(previousColor);
}

// Size is recomputed at start and on each update, so its loaded value does not last; Distance and
// Scale are replaced only while RangeMeters is above 0, apart from the fallback for Scale.
void RadarSystem::reflect(host::Reflector<RadarSystem>& r) {
    r.field("Size", &RadarSystem::Size)
        .field("Distance", &RadarSystem::Distance)
        .field("Alpha", &RadarSystem::Alpha)
        .field("NavtextureSize", &RadarSystem::NavtextureSize)
        .field("Navtexture", &RadarSystem::Navtexture)
        .field("EnemyTag", &RadarSystem::EnemyTag)
        .field("NavCompass", &RadarSystem::NavCompass)
        .field("NavBG", &RadarSystem::NavBG)
        .field("PositionOffset", &RadarSystem::PositionOffset)
        .field("Scale", &RadarSystem::Scale)
        .field("PositionAlignment", &RadarSystem::PositionAlignment)
        .field("MapRotation", &RadarSystem::MapRotation)
        .field("Player", &RadarSystem::Player)
        .field("Show", &RadarSystem::Show)
        .field("ColorMult", &RadarSystem::ColorMult)
        .field("HeightFraction", &RadarSystem::HeightFraction)
        .field("MinSideMm", &RadarSystem::MinSideMm)
        .field("MaxSideMm", &RadarSystem::MaxSideMm)
        .field("MaxShortSideFraction", &RadarSystem::MaxShortSideFraction)
        .field("RangeMeters", &RadarSystem::RangeMeters)
        .field("BlipMm", &RadarSystem::BlipMm);
}

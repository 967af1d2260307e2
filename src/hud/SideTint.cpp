/*
 * Recolours the graphic on enable and again when the options' revision number differs from the one
 * last applied, which OnUpdate compares each frame.
 */
#include "hud/SideTint.h"

#include "host/ui/Graphic.h"
#include "state/PlayerOptions.h"
#include "state/SidePalette.h"

template <>
struct host::EnumNames<SideTint::Side> {
    static constexpr std::array<std::pair<SideTint::Side, const char*>, 3> values{
        {{SideTint::Side::Enemy, "Enemy"}, {SideTint::Side::Friendly, "Friendly"}, {SideTint::Side::Player, "Player"}}};
};

void SideTint::tint() {
    // Stored before the graphic is looked up, so an object without one is not searched again every
    // frame.
    revision_ = Quorvan::PlayerOptions::revision();
    host::Graphic* graphic = getComponent<host::Graphic>();
    if (!graphic) return;
    host::Color c = side == Side::Enemy      ? Quorvan::SidePalette::enemy()
                    : side == Side::Friendly ? Quorvan::SidePalette::friendly()
                                             : Quorvan::SidePalette::player();
    // Shade leaves alpha alone, and the palette's own alpha is not used.
    graphic->color = host::Color(c.r * shade, c.g * shade, c.b * shade, alpha);
}

void SideTint::OnUpdate() {
    if (revision_ != Quorvan::PlayerOptions::revision()) tint();
}

void SideTint::reflect(host::Reflector<SideTint>& r) {
    r.field("side", &SideTint::side).field("shade", &SideTint::shade).field("alpha", &SideTint::alpha);
}

/*
 * Turns damage reports into floating numbers. OnDamage stores a world point and a birth time,
 * OnUpdate drops entries that have reached LifeTime, and OnGui works out each number's place and
 * alpha afresh from its age. The world point is projected again at each pass, so a number stays
 * over the spot of the hit while the camera moves.
 */
#include "hud/DamageNumbers.h"

#include <string>

#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/Screen.h"
#include "hud/ShadowedLabel.h"

void DamageNumbers::reflect(host::Reflector<DamageNumbers>& r) {
    r.field("FontUnits", &DamageNumbers::FontUnits).field("KillFontUnits", &DamageNumbers::KillFontUnits);
    r.field("RiseUnits", &DamageNumbers::RiseUnits).field("LifeTime", &DamageNumbers::LifeTime);
    r.field("HeightAbove", &DamageNumbers::HeightAbove).field("NumberColor", &DamageNumbers::NumberColor);
    r.field("KillColor", &DamageNumbers::KillColor).field("SideUnits", &DamageNumbers::SideUnits);
}

void DamageNumbers::OnDamage(const ZelkWeaponSystem::DamageReport& report) {
    if (!byPlayer(report) || report.damage <= 0) return;
    numbers_.push_back(
        {report.position + host::Vec3{0, HeightAbove, 0}, report.damage, report.killed, host::Time::time()});
}

void DamageNumbers::OnUpdate() {
    const double now = host::Time::time();
    std::erase_if(numbers_, [&](const Number& n) { return now - n.born >= LifeTime; });
}

void DamageNumbers::OnGui() {
    const host::Camera* camera = viewCamera();
    if (numbers_.empty() || hiddenNow() || !camera) return;
    const float px = unitPx();
    const float height = static_cast<float>(host::Screen::height());
    const double now = host::Time::time();
    for (const Number& n : numbers_) {
        const host::Vec3 s = camera->worldToScreenPoint(n.world);
        // A point behind the camera can still project to screen coordinates, so the depth has to
        // be checked.
        if (s.z <= 0) continue;
        const float t = static_cast<float>(now - n.born) / LifeTime;
        host::Color colour = n.kill ? KillColor : NumberColor;
        // At t = 0.5 the factor is 1.25, clamped to 1; at t = 0.8 it is 0.5.
        colour.a *= host::math::clamp01((1.0f - t) * 2.5f);  // full for the first 60 %, then fades
        const int font = static_cast<int>((n.kill ? KillFontUnits : FontUnits) * px);
        // Screen points count y up from the bottom and the GUI counts it down from the top, hence
        // height - s.y; subtracting more makes the number rise.
        const host::Vec2 at{s.x + SideUnits * px, height - s.y - RiseUnits * px * t};
        ShadowedLabel::drawCentred(at, "-" + std::to_string(n.amount), font, colour);
    }
}

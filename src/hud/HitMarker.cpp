/*
 * Shows one mark at a time, described by when it was last triggered and whether it is a kill's.
 * OnDamage sets both for the player's own hits and plays the sound; OnGui derives size, colour and
 * fade from the mark's age until showing() turns false.
 */
#include "hud/HitMarker.h"

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "hud/FeedbackSound.h"
#include "tanks/Tank.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

void HitMarker::reflect(host::Reflector<HitMarker>& r) {
    r.field("Texture", &HitMarker::Texture).field("Size", &HitMarker::Size).field("KillSize", &HitMarker::KillSize);
    r.field("ShowTime", &HitMarker::ShowTime).field("KillShowTime", &HitMarker::KillShowTime);
    r.field("HitColor", &HitMarker::HitColor).field("KillColor", &HitMarker::KillColor);
    r.field("Audio", &HitMarker::Audio).field("HitSound", &HitMarker::HitSound);
    r.field("KillSound", &HitMarker::KillSound);
}

void HitMarker::OnDamage(const ZelkWeaponSystem::DamageReport& report) {
    if (!byPlayer(report)) return;
    // A kill's mark is not cut short by a hit that follows within its time.
    if (!(showingKill() && !report.killed)) kill_ = report.killed;
    // Written after kill_ is settled, because showingKill() must judge the previous mark by its
    // old time. A plain hit during a kill's mark therefore restarts that mark for the full
    // KillShowTime.
    shownAt_ = host::Time::time();
    FeedbackSound::play(Audio.get(), report.killed ? KillSound : HitSound);
}

bool HitMarker::showing() const {
    // Negative until the first mark, so nothing shows at the start of the game clock.
    if (shownAt_ < 0) return false;
    return host::Time::time() - shownAt_ < (kill_ ? KillShowTime : ShowTime);
}

host::Vec2 HitMarker::crosshairCentre() const {
    const Tank* tank = playerTank();
    if (tank && tank->weapon) {
        host::Vec2 centre;
        // The gun fills in centre only as part of reporting success; otherwise the screen's centre
        // below is used.
        if (const auto* gun = tank->weapon->GetCurrentWeapon(); gun && gun->crosshairCentre(centre)) return centre;
    }
    return {static_cast<float>(host::Screen::width()) / 2, static_cast<float>(host::Screen::height()) / 2};
}

void HitMarker::OnGui() {
    if (!Texture || hiddenNow() || !showing()) return;
    const float life = kill_ ? KillShowTime : ShowTime;
    const float t = static_cast<float>(host::Time::time() - shownAt_) / life;
    // Pops in slightly larger and settles, then fades over its last half.
    const float pop = 1.0f + 0.25f * std::max(0.0f, 1.0f - t * 5.0f);
    // The pop factor falls from 1.25 at t = 0 through 1.125 at t = 0.1 to 1 from t = 0.2 on.
    const float side = (kill_ ? KillSize : Size) * unitPx() * pop;
    host::Color colour = kill_ ? KillColor : HitColor;
    colour.a *= host::math::clamp01((1.0f - t) * 2.0f);
    const host::Vec2 c = crosshairCentre();
    const host::Color previous = host::Gui::color();
    host::Gui::setColor(colour);
    host::Gui::drawTexture({c.x - side / 2, c.y - side / 2, side, side}, *Texture);
    host::Gui::setColor(previous);
}

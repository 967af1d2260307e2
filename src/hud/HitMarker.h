#pragma once

#include <memory>

#include "host/audio/AudioClip.h"
#include "hud/PlayerTankWidget.h"

namespace host {
class AudioSource;
class Texture;
template <class T>
class Reflector;
}  // namespace host

// A mark on the crosshair when the player's shot strikes: white for a hit, larger and red for a
// kill, each with its sound. It sits where the current weapon's crosshair is drawn (the screen's
// centre in the sight view, whose scope is the crosshair there).
class HitMarker final : public PlayerTankWidget {
public:
    std::shared_ptr<host::Texture> Texture;
    float Size = 30.0f;         // canvas units
    float KillSize = 46.0f;     // canvas units
    float ShowTime = 0.35f;     // s
    float KillShowTime = 0.8f;  // s
    host::Color HitColor{1.0f, 1.0f, 1.0f, 1.0f};
    host::Color KillColor{1.0f, 0.3f, 0.22f, 1.0f};
    host::Ref<host::AudioSource> Audio;
    host::Ref<host::AudioClip> HitSound;
    host::Ref<host::AudioClip> KillSound;

    static void reflect(host::Reflector<HitMarker>& r);

    void OnDamage(const ZelkWeaponSystem::DamageReport& report) override;
    // Immediate-mode pass: the mark while it lasts.
    void OnGui() override;

    // Whether a mark shows now, and whether it is a kill's.
    bool showing() const;
    bool showingKill() const { return showing() && kill_; }

private:
    host::Vec2 crosshairCentre() const;  // GUI px, y down
    double shownAt_ = -1;                // game time of the last mark
    bool kill_ = false;
};

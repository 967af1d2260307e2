#pragma once

#include <memory>
#include <vector>

#include "host/audio/AudioClip.h"
#include "hud/PlayerTankWidget.h"

namespace host {
class AudioSource;
class Texture;
template <class T>
class Reflector;
}  // namespace host

// When the player's tank is struck: an arc round the screen's centre on the side the shot came
// from (top = ahead of the view), following the attacker while it fades, and a thud.
class HitDirectionMark final : public PlayerTankWidget {
public:
    std::shared_ptr<host::Texture> Texture;
    float Radius = 120.0f;     // canvas units from the screen's centre to the arc
    host::Vec2 Size{120, 45};  // canvas units
    float ShowTime = 1.8f;     // s
    host::Color MarkColor{1.0f, 0.18f, 0.12f, 0.95f};
    host::Ref<host::AudioSource> Audio;
    host::Ref<host::AudioClip> HitSound;

    struct Mark {
        host::Ref<host::SceneObject> attacker;
        host::Vec3 from;  // where the attacker was, kept once it is gone
        double born;      // game time
    };

    static void reflect(host::Reflector<HitDirectionMark>& r);

    void OnDamage(const ZelkWeaponSystem::DamageReport& report) override;
    void OnUpdate() override;
    // Immediate-mode pass: the arcs.
    void OnGui() override;

    // Degrees clockwise from the view's forward to the source, seen from above (0 ahead, 90 right).
    static float bearing(host::Vec3 viewForward, host::Vec3 from, host::Vec3 to);
    const std::vector<Mark>& marks() const { return marks_; }

private:
    std::vector<Mark> marks_;
};

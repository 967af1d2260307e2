#pragma once

#include "hud/PlayerTankWidget.h"

namespace host {
class Image;
class Text;
template <class T>
class Reflector;
}  // namespace host

// Red screen edges and a label while the player's tank is low on health, pulsing so it is seen
// while aiming; every hit taken also flashes the edges once.
class LowHealthWarning final : public PlayerTankWidget {
public:
    host::Ref<host::Image> Vignette;
    host::Ref<host::Text> Label;
    float Fraction = 0.3f;        // of full health at or below which the warning stays on
    float PulsePerSecond = 1.6f;  // Hz
    float FlashTime = 0.45f;      // s the edges flash after any hit taken
    host::Color EdgeColor{0.85f, 0.05f, 0.03f, 0.75f};

    static void reflect(host::Reflector<LowHealthWarning>& r);

    void OnDamage(const ZelkWeaponSystem::DamageReport& report) override;
    void OnUpdate() override;

    bool low() const;  // the player's tank is alive at or below Fraction of its full health
    int fullHealth() const { return fullHealth_; }

protected:
    void OnPlayerBound(Tank& tank) override;

private:
    int fullHealth_ = 0;
    double flashAt_ = -1;  // game time of the last hit taken
};

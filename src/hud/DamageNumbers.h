#pragma once

#include <vector>

#include "hud/PlayerTankWidget.h"

namespace host {
template <class T>
class Reflector;
}

// The damage of each of the player's hits, floating up from the struck tank and fading.
class DamageNumbers final : public PlayerTankWidget {
public:
    float FontUnits = 19.0f;      // canvas units
    float KillFontUnits = 24.0f;  // canvas units
    float RiseUnits = 44.0f;      // canvas units risen over the number's life
    float LifeTime = 1.1f;        // s
    float HeightAbove = 2.4f;     // m above the struck tank's origin where a number starts...
    float SideUnits = 28.0f;      // ...and canvas units to its right, clear of the tank's marker
    host::Color NumberColor{1.0f, 0.9f, 0.35f, 1.0f};
    host::Color KillColor{1.0f, 0.35f, 0.25f, 1.0f};

    struct Number {
        host::Vec3 world;
        int amount;
        bool kill;
        double born;  // game time
    };

    static void reflect(host::Reflector<DamageNumbers>& r);

    void OnDamage(const ZelkWeaponSystem::DamageReport& report) override;
    // Every frame: numbers past their life go.
    void OnUpdate() override;
    // Immediate-mode pass: the live numbers.
    void OnGui() override;

    const std::vector<Number>& numbers() const { return numbers_; }

private:
    std::vector<Number> numbers_;
};

#pragma once

#include <deque>
#include <string>
#include <vector>

#include "hud/PlayerTankWidget.h"

namespace host {
class Text;
template <class T>
class Reflector;
}  // namespace host

// A line for each tank the player destroys, naming it and the money it earned ("M4A1 destroyed
// +562$"), newest on top; each fades after a few seconds.
class KillFeed final : public PlayerTankWidget {
public:
    std::vector<host::Ref<host::Text>> Lines;  // top first; as many kills show at once
    float ShowTime = 4.0f;                     // s a line stays
    float FadeTime = 0.6f;                     // s of it spent fading out
    host::Color LineColor{1.0f, 0.95f, 0.8f, 1.0f};

    static constexpr int kPriceShare = 8;  // a kill earns an eighth of the tank's price

    static void reflect(host::Reflector<KillFeed>& r);

    void OnDamage(const ZelkWeaponSystem::DamageReport& report) override;
    // Every frame: the lines' texts and fading; none while the battle is frozen.
    void OnUpdate() override;

    // "M4A1 destroyed  +562$" for a tank object's name and price.
    static std::string message(const std::string& tankName, int tankPrice);
    // The name a player knows a tank by: its object name without the side or copy suffix.
    static std::string displayName(const std::string& objectName);

private:
    struct Entry {
        std::string text;
        double born;  // game time
    };
    std::deque<Entry> entries_;  // newest first
};

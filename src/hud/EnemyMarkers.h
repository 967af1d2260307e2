#pragma once

#include <memory>

#include "hud/PlayerTankWidget.h"

namespace host {
class Texture;
template <class T>
class Reflector;
}  // namespace host

// A chevron in the enemy colour above every enemy tank in view within the radar's range, with
// its distance, so a speck at 150 m is found at a glance.
class EnemyMarkers final : public PlayerTankWidget {
public:
    std::shared_ptr<host::Texture> Texture;
    float Width = 24.0f;        // canvas units
    float FontUnits = 12.0f;    // canvas units
    float HeightAbove = 3.4f;   // m above the tank's origin
    float MinDistance = 12.0f;  // m: nearer tanks are plain to see and keep their own bar
    float Range = 0;            // m; 0: the radar's range

    static void reflect(host::Reflector<EnemyMarkers>& r);

    // Immediate-mode pass: the markers.
    void OnGui() override;
    // How many markers the last pass drew.
    int drawnLastPass() const { return drawn_; }

private:
    int drawn_ = 0;
};

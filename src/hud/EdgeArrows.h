#pragma once

#include <memory>

#include "hud/PlayerTankWidget.h"

namespace host {
class Texture;
template <class T>
class Reflector;
}  // namespace host

// An arrow at the screen's edge toward every enemy tank within the radar's range that is out of
// view, pointing the way to turn; nearer ones are drawn larger.
class EdgeArrows final : public PlayerTankWidget {
public:
    std::shared_ptr<host::Texture> Texture;
    float Size = 26.0f;       // canvas units, for an enemy at the range's edge...
    float NearSize = 38.0f;   // ...and for one close by
    float Margin = 34.0f;     // canvas units from the screen's edge to an arrow's centre
    float TopMargin = 64.0f;  // canvas units: clear of the clock and counters at the top
    float Range = 0;          // m; 0: the radar's range

    static void reflect(host::Reflector<EdgeArrows>& r);

    // Immediate-mode pass: the arrows.
    void OnGui() override;
    int drawnLastPass() const { return drawn_; }

    // Where on a screen of this size (GUI px, y down) an arrow for this bearing (degrees
    // clockwise from straight ahead) sits, inside the margins.
    static host::Vec2 edgePoint(float bearing, host::Vec2 screen, float margin, float topMargin);

private:
    int drawn_ = 0;
};

#pragma once

#include <memory>

#include "hud/PlayerTankWidget.h"

namespace host {
class Texture;
template <class T>
class Reflector;
}  // namespace host

// An arrow toward every enemy tank within the radar's range that is out of view, pointing the way
// to turn; nearer ones are drawn larger. The arrows ride an ellipse round the view's centre, inside
// the HUD's corner panels, where the eye already is.
class EdgeArrows final : public PlayerTankWidget {
public:
    std::shared_ptr<host::Texture> Texture;
    float Size = 26.0f;      // canvas units, for an enemy at the range's edge...
    float NearSize = 38.0f;  // ...and for one close by
    float RadiusX = 0.42f;   // of the screen's width from the centre to the arrows at the sides...
    float RadiusY = 0.29f;   // ...and of its height to those above and below
    float Range = 0;         // m; 0: the radar's range

    static void reflect(host::Reflector<EdgeArrows>& r);

    // Immediate-mode pass: the arrows.
    void OnGui() override;
    int drawnLastPass() const { return drawn_; }

    // Where on a screen of this size (GUI px, y down) an arrow for this bearing (degrees
    // clockwise from straight ahead) sits.
    host::Vec2 arrowPoint(float bearing, host::Vec2 screen) const;

private:
    int drawn_ = 0;
};

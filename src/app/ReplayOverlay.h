#pragma once

#include <memory>
#include <string>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"

namespace host {
class Texture;
}

// The replay viewer's bar along the bottom of the screen: how far the battle has played (a
// time bar the mouse can click to seek), the time, the speed, the camera and the keys.
class ReplayOverlay final : public host::Behaviour {
public:
    float progress = 0;  // 0..1 of the battle played
    std::string time;    // "01:23 / 03:00"
    std::string state;   // "2x", "paused", "seeking 40 %"
    std::string camera;  // what the camera shows
    std::string keys;    // the keys the viewer answers

    // The time bar in GUI pixels (top left, y down), where a click seeks.
    host::Rect bar() const;

    void OnGui() override;

private:
    std::shared_ptr<host::Texture> white_;
};

#pragma once

#include "host/core/Behaviour.h"

namespace host {
template <class T>
class Reflector;
}

// Slides its UI element in from an offset when the scene starts, overshooting a little, then
// gives it a short scale pulse: the demo's tween.
class DemoIntroTween final : public host::Behaviour {
public:
    host::Vec2 from{-420.0f, 0.0f};  // canvas units from its place where it starts
    float duration = 0.8f;           // s
    float delay = 0.2f;              // s
    bool done() const { return done_; }

    static void reflect(host::Reflector<DemoIntroTween>& r);

    // Once, before the first update: starts the tweens.
    void OnStart() override;

private:
    bool done_ = false;
};

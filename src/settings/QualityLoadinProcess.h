#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class Slider;
}

// The short progress bar shown after a quality change. Cosmetic: it does not watch the
// renderer's switch, it fills on its own and hides itself.
class QualityLoadinProcess final : public host::Behaviour {
public:
    host::Ref<host::Slider> LoadingSlider;

    static constexpr float kStartDelay = 0.5f;  // s of game time at 0 before it moves
    static constexpr float kStepWait = 0.005f;  // s of game time between steps
    static constexpr float kDoneAt = 0.9f;      // the bar hides itself from here

    static void reflect(host::Reflector<QualityLoadinProcess>& r);

    // Every time its object is enabled: runs the bar from 0.
    void OnEnable() override;

private:
    host::Routine fill();
};

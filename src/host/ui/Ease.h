#pragma once

namespace host {

// Easing curves for tweens: progress 0..1 in, eased progress out (OutBack overshoots 1).
enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    OutBack
};

float evaluateEase(Ease ease, float t);

}  // namespace host

/*
 * Maps clamped progress to eased progress with one closed formula per curve, each running from 0
 * at the start to 1 at the end.
 */
#include "host/ui/Ease.h"

#include <cmath>

#include "host/core/Math.h"

namespace host {

float evaluateEase(Ease ease, float t) {
    t = math::clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.0f - t);
        case Ease::InOutQuad:
            // The halves meet at t = 0.5, where both give 0.5; at 0.75 the second gives 1 - 2 *
            // 0.0625 = 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            float u = 1.0f - t;
            return 1.0f - u * u * u;
        }
        case Ease::InOutCubic: {
            float u = 1.0f - t;
            return t < 0.5f ? 4.0f * t * t * t : 1.0f - 4.0f * u * u * u;
        }
        case Ease::InSine:
            return 1.0f - std::cos(t * math::kPi * 0.5f);
        case Ease::OutSine:
            return std::sin(t * math::kPi * 0.5f);
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(t * math::kPi);
        case Ease::OutBack: {
            constexpr float c = 1.70158f;
            float u = t - 1.0f;
            // At t = 0, u is -1 and the terms cancel to 0; at t = 1, u is 0 and leaves 1.
            return 1.0f + (c + 1.0f) * u * u * u + c * u * u;
        }
    }
    return t;
}

}  // namespace host

#pragma once

#include <string_view>

namespace host {

// The quality level a device starts at: from its GL renderer (software rasterizers and older
// phone GPUs low, current phone GPUs in the middle, desktop GPUs high), then moved by a short
// fill-rate measurement. Only the levels the settings page offers come out: 0, 2 or 4.
class DeviceQuality final {
public:
    static constexpr double kSlowFillMs = 4.0;  // ms per full-window fill: a step down from here
    static constexpr double kFastFillMs = 0.5;  // and a step up below this

    // The level for a renderer string and the measured ms per full-window fill (<= 0: none).
    static int choose(std::string_view renderer, double fillMs);
};

}  // namespace host

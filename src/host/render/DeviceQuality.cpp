/*
 * Picks a starting level by case-sensitive substring match on the renderer string, then lets the
 * measured fill time shift it by two.
 */
#include "host/render/DeviceQuality.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

bool mentions(std::string_view renderer, std::string_view word) {
    return renderer.find(word) != std::string_view::npos;
}

template <std::size_t N>
bool mentionsAny(std::string_view renderer, const std::array<std::string_view, N>& words) {
    return std::any_of(words.begin(), words.end(), [&](std::string_view w) { return mentions(renderer, w); });
}

}  // namespace

int DeviceQuality::choose(std::string_view renderer, double fillMs) {
    static constexpr std::array<std::string_view, 10> low = {
        "llvmpipe",      "softpipe",      "SwiftShader", "Mali-4",    "Mali-T",
        "Adreno (TM) 3", "Adreno (TM) 4", "PowerVR SGX", "VideoCore", "Vivante"};
    static constexpr std::array<std::string_view, 8> high = {"Adreno (TM) 7", "Adreno (TM) 8", "Apple", "NVIDIA",
                                                             "GeForce",       "Radeon",        "AMD",   "Immortalis"};
    // Low names are tested first, so a string matching both lists gets 0; one matching neither
    // gets 2.
    int level = mentionsAny(renderer, low) ? 0 : mentionsAny(renderer, high) ? 4 : 2;
    if (fillMs > kSlowFillMs) level -= 2;
    if (fillMs > 0.0 && fillMs < kFastFillMs && !mentions(renderer, "llvmpipe")) level += 2;
    // A middle GPU at 5 ms drops to 0 and at 0.3 ms rises to 4; the clamp catches 0 - 2 and 4 + 2.
    return std::clamp(level, 0, 4);
}

}  // namespace host

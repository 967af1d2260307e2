/*
 * Formats numbers as display text with fmt and parses integers with from_chars, which reports
 * failure without throwing.
 */
#include "host/core/NumberText.h"

#include <charconv>

#include <fmt/format.h>

namespace host::text {

std::string floatText(float v) { return fmt::format("{}", v); }

std::string moneyText(int amount) { return fmt::format("{}$", amount); }

std::optional<int> parseInt(std::string_view text) {
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Stopping short of the end rejects trailing characters, as in "12a"; overflow shows in ec.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

std::string clockText(int totalSeconds) {
    if (totalSeconds < 0) totalSeconds = 0;
    // Minutes never roll over into hours: 3725 gives 62:05.
    return fmt::format("{:02}:{:02}", totalSeconds / 60, totalSeconds % 60);
}

}  // namespace host::text

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace host::text {

// Shortest text that reads back to the same float: 100 not 100.0, 0.1 not 0.100000001.
std::string floatText(float v);
// Money as the game shows it: the decimal number followed by "$".
std::string moneyText(int amount);
// Whole decimal number with optional sign and nothing else around it; none otherwise.
std::optional<int> parseInt(std::string_view text);
// Minutes and seconds as "MM:SS", two digits each.
std::string clockText(int totalSeconds);

}  // namespace host::text

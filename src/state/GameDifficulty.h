#pragma once

#include <string>

namespace Quorvan {

// The menu's difficulty choice; its value name is the suffix of the battle analytics events.
enum class GameDifficulty : int { Easy = 1, Medium = 2, Hard = 3 };

// "Easy", "Medium" or "Hard"; a value outside the enum as its decimal number.
std::string toString(GameDifficulty difficulty);

}  // namespace Quorvan

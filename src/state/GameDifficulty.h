#pragma once

#include <array>
#include <string>
#include <utility>

#include "host/content/Reflect.h"

namespace Quorvan {

// The menu's difficulty choice; its value name is the suffix of the battle analytics events.
enum class GameDifficulty : int { Easy = 1, Medium = 2, Hard = 3 };

// "Easy", "Medium" or "Hard"; a value outside the enum as its decimal number.
std::string toString(GameDifficulty difficulty);

}  // namespace Quorvan

template <>
struct host::EnumNames<Quorvan::GameDifficulty> {
    static constexpr std::array<std::pair<Quorvan::GameDifficulty, const char*>, 3> values{
        {{Quorvan::GameDifficulty::Easy, "Easy"},
         {Quorvan::GameDifficulty::Medium, "Medium"},
         {Quorvan::GameDifficulty::Hard, "Hard"}}};
};

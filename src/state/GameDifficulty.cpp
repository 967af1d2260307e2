/*
 * Turns a difficulty into text by scanning the reflected name table, so the names live in one
 * place.
 */
#include "state/GameDifficulty.h"

namespace Quorvan {

std::string toString(GameDifficulty difficulty) {
    for (const auto& [value, name] : host::EnumNames<GameDifficulty>::values) {
        if (value == difficulty) return name;
    }
    return std::to_string(static_cast<int>(difficulty));
}

}  // namespace Quorvan

#include "state/GameDifficulty.h"

namespace Quorvan {

std::string toString(GameDifficulty difficulty) {
    switch (difficulty) {
        case GameDifficulty::Easy: return "Easy";
        case GameDifficulty::Medium: return "Medium";
        case GameDifficulty::Hard: return "Hard";
    }
    return std::to_string(static_cast<int>(difficulty));
}

}  // namespace Quorvan

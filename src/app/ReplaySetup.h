#pragma once

#include <nlohmann/json.hpp>

class GameWorld;

// What a battle starts from besides its input, as a replay's setup: the seed, the clock, the
// screen the UI was laid out for, the menu's choices and the stored options that steer the
// player's tank. capture() reads them from a running game at the battle's scene swap; apply()
// puts them back before a playback loads the battle.
struct ReplaySetup final {
    static nlohmann::json capture(GameWorld& game, const std::string& scene);
    // The stored options into the (memory-only) preferences store, before anything reads them.
    static void applyStored(const nlohmann::json& setup);
    // The rest but the clock, which restoreClock() sets after the scene is scheduled.
    static void apply(const nlohmann::json& setup, GameWorld& game);
    static void restoreClock(const nlohmann::json& setup, GameWorld& game);
};

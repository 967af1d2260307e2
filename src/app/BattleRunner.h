#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "AppOptions.h"

// Balancing runs: N whole battles back to back in one process, each a fresh world and scene load
// with the menu's choice of battlefield, difficulty and tank applied, the bot playing the player.
// Prints one JSON line per battle and a summary line; the same seed repeats every battle line.
class BattleRunner final {
public:
    struct Result {
        int battle = 0;
        std::uint64_t seed = 0;
        std::optional<std::string> outcome;  // "win", "loss", "timeout"; none at the safety stop
        long frames = 0;
        double gameTime = 0;  // s
        int score = 0;
        int earnings = 0;
        int shots = 0, playerShots = 0;
        int hits = 0, playerHits = 0;
        int enemiesDestroyed = 0;     // kills by the player's side
        int playerSideDestroyed = 0;  // kills by the enemy: teammates and the player's tank
        bool playerDestroyed = false;
        bool loaded = true;  // false when the battlefield did not load
    };

    explicit BattleRunner(AppOptions options);
    // Runs every battle; returns the exit code (2 for a bad world or difficulty, or a battlefield
    // that does not load).
    int run();

    // One battle with battle number i (0-based); used by run() and the tests.
    Result runBattle(int battle);
    std::string line(const Result& result) const;

private:
    AppOptions options_;
    std::string difficulty_;  // "Easy", "Medium" or "Hard"
};

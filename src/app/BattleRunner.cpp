/*
 * Plays battles one after another without a window and prints a JSON line for each, then a summary
 * line. run() prepares folders, content and preferences once, then calls runBattle() in a loop and
 * adds up the results. Since score, money, analytics and the GameControl instance outlive a
 * GameWorld, runBattle() resets them before it builds the next world. Shots and hits reach the
 * result through a trace sink that is installed only while the battle runs.
 */
#include "BattleRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "ai/Spawner.h"
#include "app/DataPaths.h"
#include "app/GameWorld.h"
#include "app/RunSummary.h"
#include "battle/RealtimeGameManager.h"
#include "bot/AutoplayBot.h"
#include "host/content/DataAssets.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/platform/Analytics.h"
#include "host/platform/LogSetup.h"
#include "host/platform/Preferences.h"
#include "host/platform/Trace.h"
#include "host/platform/UserPaths.h"
#include "menu/Battlefields.h"
#include "menu/MainMenuSelection.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/TankGame.h"
#include "tanks/TankPlayer.h"

namespace {

using Json = nlohmann::ordered_json;

// Counts the run trace's shots and hits of one battle; the player's by the player's tank name.
struct TraceCounts {
    // Empty until runBattle() has seen the player's tank; events before that count in the totals
    // only.
    std::string playerName;
    int shots = 0, playerShots = 0, hits = 0, playerHits = 0;

    void operator()(std::string_view kind, const nlohmann::json& fields) {
        // An event without an owner reads as an empty name, which the first test keeps from
        // matching a player name that is still empty.
        const bool byPlayer = !playerName.empty() && fields.value("owner", std::string()) == playerName;
        if (kind == "shot") {
            ++shots;
            playerShots += byPlayer;
        } else if (kind == "hit") {
            ++hits;
            playerHits += byPlayer;
        }
    }
};

// A destroyed tank stays in the list as an entry that tests false, so the empty entries are the
// kills: five entries with two empty give 2.
int destroyed(const Spawner* spawner) {
    if (!spawner) return 0;
    return static_cast<int>(
        std::count_if(spawner->spwnedList.begin(), spawner->spwnedList.end(), [](const auto& tank) { return !tank; }));
}

// To `decimals` places, so the line shows 173.45, not 173.45000000000002.
double rounded(double value, int decimals) {
    const double scale = std::pow(10.0, decimals);
    return std::round(value * scale) / scale;
}

}  // namespace

// The fallbacks make an omitted difficulty pass the level check in run(), and let --scene name the
// battlefield when --world is absent.
BattleRunner::BattleRunner(AppOptions options) : options_(std::move(options)) {
    if (options_.difficulty.empty()) options_.difficulty = "Easy";
    difficulty_ = options_.difficulty;
    if (options_.world.empty()) options_.world = options_.scene;
}

BattleRunner::Result BattleRunner::runBattle(int battle) {
    Result result;
    result.battle = battle;
    // Spreads the base seeds so that neighbouring ones do not share battles: seed 1 gives 1000003,
    // 1000004 and so on, seed 2 starts at 2000006. Overflow wraps, as the type is unsigned.
    result.seed = options_.seed * 1000003u + static_cast<std::uint64_t>(battle);

    // A fresh run: the battle state, the battle statics and the analytics of this battle only.
    GameControl::resetInstance();
    TankGame::PlayerScore = 0;
    TankGame::EarnedMoney = 0;
    host::Analytics::reset();
    // What the menu does before the play command.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        if (!options_.tank.empty()) settings->currentTankName(options_.tank);
        settings->CurrentWorldName(options_.world);
    }
    MainMenuSelection::applyDifficulty(options_.difficultyLevel());
    GameControl& control = GameControl::Instance();
    AutoplayBot::requested = options_.autoplay;

    // Declared before the world so that it is destroyed after it; the sink holds a reference to it
    // and is therefore cleared on both ways out.
    TraceCounts counts;
    GameWorld game({.seed = result.seed});
    host::trace::setSink([&counts](std::string_view kind, const nlohmann::json& fields) { counts(kind, fields); });
    if (!game.scenes().loadScene(options_.world)) {
        std::fprintf(stderr, "tankbattle: cannot load battlefield '%s': %s\n", options_.world.c_str(),
                     game.scenes().lastError().describe().c_str());
        host::trace::setSink({});
        result.loaded = false;
        return result;
    }
    host::World& world = game.world();
    while (result.frames < options_.maxFrames) {
        world.tick(options_.frameTime);
        ++result.frames;
        // Looked up only until found, and kept as a copy, so hits are still credited after the
        // player's tank is gone.
        if (counts.playerName.empty()) {
            if (const TankPlayer* player = control.tankPlayer()) counts.playerName = player->sceneObject()->name();
        }
        // The end of the battle is read from the analytics events, so without the reset above the
        // last battle's ending would stop this one after one frame.
        result.outcome = RunSummary::outcomeOf(host::Analytics::instance().sentEvents());
        if (result.outcome) break;
    }
    host::trace::setSink({});
    result.gameTime = world.clock().time;
    result.score = TankGame::PlayerScore;
    result.earnings = TankGame::EarnedMoney;
    result.shots = counts.shots;
    result.playerShots = counts.playerShots;
    result.hits = counts.hits;
    result.playerHits = counts.playerHits;
    RealtimeGameManager& manager = RealtimeGameManager::Instance();
    result.enemiesDestroyed = destroyed(manager.EnemySpawner());
    result.playerDestroyed = !control.tankPlayer();
    // Two lost teammates and a lost player tank give 3.
    result.playerSideDestroyed = destroyed(manager.TeamMatesSpawner()) + (result.playerDestroyed ? 1 : 0);
    return result;
}

std::string BattleRunner::line(const Result& r) const {
    Json j;
    j["battle"] = r.battle + 1;
    j["world"] = options_.world;
    j["difficulty"] = difficulty_;
    j["seed"] = r.seed;
    // Null when the safety stop came first or the battlefield did not load.
    j["outcome"] = r.outcome ? Json(*r.outcome) : Json(nullptr);
    j["gameTime"] = rounded(r.gameTime, 3);
    j["frames"] = r.frames;
    j["score"] = r.score;
    j["earnings"] = r.earnings;
    j["shots"] = {{"total", r.shots}, {"player", r.playerShots}};
    j["hits"] = {{"total", r.hits}, {"player", r.playerHits}};
    j["kills"] = {{"byPlayerSide", r.enemiesDestroyed}, {"byEnemySide", r.playerSideDestroyed}};
    j["playerDestroyed"] = r.playerDestroyed;
    return jsonLine(j);
}

int BattleRunner::run() {
    if (options_.difficultyLevel() == 0) {
        std::fprintf(stderr, "tankbattle: unknown difficulty '%s' (Easy, Medium or Hard)\n", difficulty_.c_str());
        return 2;
    }
    if (!options_.dataDir.empty()) host::UserPaths::setOverrideRoot(options_.dataDir);
    host::LogSetup::configure(host::LogSetup::quietOptions());
    DataPaths::useContent(options_.content);
    registerGameWorldTypes();
    // Needs the content folder set above. The first listed battlefield is the default; if the list
    // is empty the name stays empty and is refused after checkContentChoices(), which lets an
    // empty name pass.
    if (options_.world.empty()) {
        const std::vector<std::string> worlds = Quorvan::Battlefields::sceneNames();
        if (!worlds.empty()) options_.world = worlds.front();
    }
    if (const auto code = checkContentChoices(options_)) return *code;
    if (options_.world.empty()) {
        std::fprintf(stderr, "tankbattle: no battlefield to play (assets/Battlefields.json does not load)\n");
        return 2;
    }
    // Balancing runs never touch the player's stored money and purchases, unless a file is named.
    if (options_.prefs.empty()) {
        host::Preferences::reset();
    } else {
        host::Preferences::open(options_.prefs);
    }
    host::DataAssets::clear();

    // With --world alone battles is 0, which means one battle.
    const int battles = std::max(options_.battles, 1);
    int wins = 0, losses = 0, timeouts = 0;
    double duration = 0, earnings = 0;
    long frames = 0;
    bool allLoaded = true;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < battles; ++i) {
        const Result r = runBattle(i);
        // An empty outcome equals none of the three names, so such a battle adds nothing here and
        // ends up under "unfinished".
        wins += r.outcome == "win";
        losses += r.outcome == "loss";
        timeouts += r.outcome == "timeout";
        duration += r.gameTime;
        earnings += r.earnings;
        frames += r.frames;
        // A battlefield that fails to load does not stop the loop; it only turns the exit code
        // into 2.
        allLoaded &= r.loaded;
        std::printf("%s\n", line(r).c_str());
        std::fflush(stdout);
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    Json s;
    s["summary"] = true;
    s["world"] = options_.world;
    s["difficulty"] = difficulty_;
    s["battles"] = battles;
    s["wins"] = wins;
    s["losses"] = losses;
    s["timeouts"] = timeouts;
    // Ten battles with 6 wins, 2 losses and 1 timeout leave 1 unfinished and a win rate of 0.6.
    s["unfinished"] = battles - wins - losses - timeouts;
    s["winRate"] = rounded(static_cast<double>(wins) / battles, 3);
    s["meanDuration"] = rounded(duration / battles, 2);
    s["meanEarnings"] = rounded(earnings / battles, 2);
    s["simulationFps"] = wall > 0 ? std::round(static_cast<double>(frames) / wall) : 0.0;  // measured, varies
    std::printf("%s\n", jsonLine(s).c_str());
    std::fflush(stdout);
    return allLoaded ? 0 : 2;
}

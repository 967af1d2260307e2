// Whole battles headless, in the game's world (null renderer and audio): the cost of a frame of a
// Hard battle (player, 2 teammates, 5 enemies, the bot playing), the same with 100 and 300 computer
// tanks (50 and 150 a side), how much faster than real time a Hard battle runs, and the blocking load of a
// battle scene with the navmesh baked by the build.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "ai/Spawner.h"
#include "ai/TankAI.h"
#include "app/GameWorld.h"
#include "assets/BattlefieldGround.h"
#include "battle/RealtimeGameManager.h"
#include "bot/AutoplayBot.h"
#include "host/content/Instantiate.h"
#include "host/content/SceneManager.h"
#include "host/core/World.h"
#include "host/nav/NavigationSystem.h"
#include "host/platform/Analytics.h"
#include "host/platform/Preferences.h"
#include "menu/Battlefields.h"
#include "state/GameControl.h"
#include "state/TankGame.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;  // s

// Every battlefield of the content's list, by index.
const std::vector<std::string>& worlds() {
    static const std::vector<std::string> names = Quorvan::Battlefields::sceneNames();
    return names;
}

void eachWorld(benchmark::internal::Benchmark* b) {
    for (std::size_t i = 0; i < worlds().size(); ++i) b->Arg(static_cast<int>(i));
}

double seconds(Clock::time_point since) { return std::chrono::duration<double>(Clock::now() - since).count(); }

// s of CPU this thread has used: unlike the wall clock it does not count the time the machine gave
// to other programs, so worst frames measured on a shared machine are the game's own.
double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// A clean run with the menu's Hard choice: 5 enemies, 2 teammates; the bot plays.
void hardBattleState() {
    host::Preferences::reset();
    host::Analytics::reset();
    GameControl::resetInstance();
    TankGame::PlayerScore = 0;
    TankGame::EarnedMoney = 0;
    GameControl& control = GameControl::Instance();
    control.DifficultyLevel = Quorvan::GameDifficulty::Hard;
    control.setEnemyCount("5");
    control.setPlayerCount("5");
    AutoplayBot::requested = true;
}

bool ended() { return !host::Analytics::instance().sentEvents().empty(); }

// Wall and CPU time of each frame; median, 99th percentile and worst of each.
struct FrameTimes {
    std::vector<double> ms, cpuMs;
    void tick(host::World& world) {
        const auto start = Clock::now();
        const double cpuStart = threadSeconds();
        world.tick(kFrame);
        cpuMs.push_back((threadSeconds() - cpuStart) * 1000.0);
        ms.push_back(seconds(start) * 1000.0);
    }
    void report(benchmark::State& state) const {
        if (ms.empty()) return;
        summarise(state, ms, "");
        summarise(state, cpuMs, "cpu_");
        state.counters["frames"] = static_cast<double>(ms.size());
    }
    static void summarise(benchmark::State& state, std::vector<double> sorted, const std::string& prefix) {
        std::sort(sorted.begin(), sorted.end());
        state.counters[prefix + "median_ms"] = sorted[sorted.size() / 2];
        state.counters[prefix + "p99_ms"] = sorted[sorted.size() * 99 / 100];
        state.counters[prefix + "worst_ms"] = sorted.back();
    }
};

// Frames of a Hard battle after its first 2 s, until it ends or 120 s of game time.
void BM_HardBattleFrame(benchmark::State& state) {
    const std::string& world = worlds()[static_cast<std::size_t>(state.range(0))];
    FrameTimes times;
    for (auto _ : state) {
        hardBattleState();
        GameWorld game({.seed = 7});
        if (!game.scenes().loadScene(world)) {
            state.SkipWithError("the battle scene did not load");
            return;
        }
        game.run(120);
        for (int i = 0; i < 60 * 120 && !ended(); ++i) times.tick(game.world());
    }
    times.report(state);
    state.SetLabel(world);
}
BENCHMARK(BM_HardBattleFrame)->Apply(eachWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

// Computer tanks (the argument: how many a side) on one battlefield, in two blocks facing each other.
void BM_ManyTanksFrame(benchmark::State& state) {
    const int perSide = static_cast<int>(state.range(0));
    // The 50-a-side block keeps its first layout, so its figures compare with older runs; a larger
    // one is packed tighter to stay inside the 300 m battlefield.
    const int columns = perSide > 50 ? 19 : 11;
    const float across = perSide > 50 ? 7.0f : 12.0f;  // m between columns
    const float deep = perSide > 50 ? 8.0f : 10.0f;    // m between rows
    FrameTimes times;
    for (auto _ : state) {
        hardBattleState();
        GameWorld game({.seed = 7});
        if (!game.scenes().loadScene("Summertank")) {
            state.SkipWithError("the battle scene did not load");
            return;
        }
        game.run(1);
        RealtimeGameManager& battle = RealtimeGameManager::Instance();
        Spawner* sides[] = {battle.EnemySpawner(), battle.TeamMatesSpawner()};
        const char* folders[] = {"EnemyTanks/M4A1", "TeamTanks/M4A1"};
        for (int side = 0; side < 2; ++side) {
            Spawner& spawner = *sides[side];
            const float z = side == 0 ? 70.0f : -70.0f;
            const float left = -0.5f * across * static_cast<float>(columns - 1);
            for (int i = 0; static_cast<int>(spawner.spwnedList.size()) < perSide && i < 4 * perSide; ++i) {
                host::Vec3 p{left + across * static_cast<float>(i % columns), 0.0f,
                             z + deep * static_cast<float>(i / columns)};
                const auto onMesh = game.navigation().samplePosition(p + host::Vec3(0, 20, 0), 30.0f);
                if (!onMesh) continue;
                p = *onMesh + host::Vec3(0, 0.3f, 0);
                if (host::SceneObject* tank = host::instantiate(host::TemplateRef{folders[side]}, p)) {
                    spawner.spwnedList.emplace_back(tank);
                }
            }
        }
        GameControl::Instance().currentEnemyCount = perSide;
        game.run(120);
        for (int i = 0; i < 60 * 20 && !ended(); ++i) times.tick(game.world());
        state.counters["tanks"] = static_cast<double>(game.world().findAll<TankAI>().size());
    }
    times.report(state);
}
BENCHMARK(BM_ManyTanksFrame)->ArgName("perSide")->Arg(50)->Arg(150)->Iterations(1)->Unit(benchmark::kMillisecond);

// A Hard battle from its load to its end (or 3 minutes of game time): game time over wall time
// (and over the CPU time it took, which a busy machine does not stretch).
void BM_HardBattleSpeed(benchmark::State& state) {
    const std::string& world = worlds()[static_cast<std::size_t>(state.range(0))];
    double gameTime = 0, wall = 0, cpu = 0;
    for (auto _ : state) {
        hardBattleState();
        GameWorld game({.seed = 11});
        const auto start = Clock::now();
        const double cpuStart = threadSeconds();
        if (!game.scenes().loadScene(world)) {
            state.SkipWithError("the battle scene did not load");
            return;
        }
        int frames = 0;
        for (; frames < 60 * 180 && !ended(); ++frames) game.world().tick(kFrame);
        wall += seconds(start);
        cpu += threadSeconds() - cpuStart;
        gameTime += game.world().clock().time;
    }
    state.counters["game_s"] = gameTime;
    state.counters["x_real_time"] = wall > 0 ? gameTime / wall : 0;
    state.counters["cpu_x_real_time"] = cpu > 0 ? gameTime / cpu : 0;
    state.SetLabel(world);
}
BENCHMARK(BM_HardBattleSpeed)->Apply(eachWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

// The blocking load of a battle scene and its first frame, which loads the build's navmesh.
void BM_BattleSceneLoad(benchmark::State& state) {
    const std::string& world = worlds()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        state.PauseTiming();
        hardBattleState();
        {
            GameWorld game({.seed = 3});
            state.ResumeTiming();
            game.scenes().loadScene(world);
            game.run(1);
            state.PauseTiming();
            if (!game.navigation().lastOutcome()) state.SkipWithError("no navmesh");
        }
        state.ResumeTiming();
    }
    state.SetLabel(world);
}
BENCHMARK(BM_BattleSceneLoad)->Apply(eachWorld)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

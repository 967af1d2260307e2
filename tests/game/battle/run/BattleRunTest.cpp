/*
 * Runs the real game binary headless, as a child process, and checks whole battles from the
 * outside: money credited, difficulty, bought time, restart and return to the menu. A test may
 * first write an input script, then starts the game through a shell and reads the JSON lines it
 * printed. The summary is taken from the last of those lines, while the order of scene loads and
 * loading pages comes from a separate trace file. Settings carry over between runs of one test
 * because these share a directory, and no state passes from one test to another.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include "support/TestFiles.h"

namespace {

using test_support::readFile;

namespace fs = std::filesystem;
using nlohmann::json;

// Gives each test its own directory for the game's data, prefs, scripts, output and trace.
class BattleRun : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running at the same time out of each
        // other's files.
        dir = fs::temp_directory_path() / fmt::format("tb_battle_run_{}_{}", getpid(),
                                                      testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids get reused, so a directory left by an earlier failed run could bring in old
        // prefs and change the starting money.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // A failed test keeps its directory, so the output, trace and prefs can still be examined.
        if (!HasFailure()) fs::remove_all(dir);
    }

    // The JSON lines the run printed; the exit code in `code`.
    std::vector<json> run(const std::string& args, int& code, bool traced = true) const {
        const fs::path out = dir / "run.out";
        // Paths are quoted here, but args goes in as it is: a caller passing a path must quote it
        // itself. Errors go to their own file, which the tests print when the exit code is not 0.
        const std::string command =
            fmt::format("\"{}\" --headless --data-dir \"{}\" --prefs \"{}\" {} {} > \"{}\" 2> \"{}\"", TB_TANKBATTLE,
                        dir.string(), (dir / "prefs.sqlite3").string(),
                        traced ? fmt::format("--trace \"{}\"", (dir / "trace.jsonl").string()) : std::string(), args,
                        out.string(), (dir / "run.err").string());
        const int status = std::system(command.c_str());
        // std::system returns a wait status, not the exit code. Anything but a normal exit becomes
        // -1, which fails the callers' checks for 0.
        code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::vector<json> lines;
        std::istringstream text(readFile(out));
        for (std::string line; std::getline(text, line);) {
            // Output that does not start with a brace is skipped as plain text. A line that does
            // start with one must be valid JSON, or parse throws and the test fails.
            if (!line.empty() && line.front() == '{') lines.push_back(json::parse(line));
        }
        return lines;
    }

    // The kinds of the last run's trace lines, in order, with their lines.
    std::vector<json> trace(const std::string& kind) const {
        std::vector<json> found;
        std::istringstream text(readFile(dir / "trace.jsonl"));
        for (std::string line; std::getline(text, line);) {
            // Unlike in run, no line is skipped: each must parse. The file is there only if the
            // run was made with traced left true.
            json event = json::parse(line);
            if (event["kind"] == kind) found.push_back(event);
        }
        return found;
    }

    fs::path dir;
};

// ((d + 1) x raw + score x 10) / 6, nothing for a score of 0.
int credit(const json& battle) {
    const std::string difficulty = battle["difficulty"];
    // Any name other than Easy or Medium counts as 3.
    const int d = difficulty == "Easy" ? 1 : difficulty == "Medium" ? 2 : 3;
    const int score = battle["score"];
    // Integer division drops the remainder. On Medium with earnings 100 and score 25: (3 x 100 +
    // 250) / 6 = 550 / 6 = 91.
    return score > 0 ? ((d + 1) * battle["earnings"].get<int>() + score * 10) / 6 : 0;
}

TEST_F(BattleRun, EveryDifficultyCreditsTheBattlesEarningsOnceToTheStoredMoney) {
    int money = 1500;  // the packaged starting money
    // The three battles use the same prefs, so the expected money is a running sum. A credit
    // missed or given twice shows up at the difficulty where it happened.
    for (const char* difficulty : {"Easy", "Medium", "Hard"}) {
        int code = 0;
        const std::vector<json> lines = run(
            fmt::format("--autoplay --world Summertank --difficulty {} --seed 7 --battles 1", difficulty), code, false);
        ASSERT_EQ(code, 0) << readFile(dir / "run.err");
        ASSERT_EQ(lines.size(), 2u);
        const json& battle = lines[0];
        EXPECT_NE(battle["outcome"], nullptr) << difficulty;
        money += credit(battle);
        // The money the run stored: a short run that dumps the settings and changes nothing.
        const std::vector<json> dumped = run("--scene BattleRules --frames 1 --dump GameSettings", code);
        ASSERT_FALSE(dumped.empty());
        EXPECT_EQ(dumped.back()["dump"]["GameSettings"]["money"], money) << difficulty << ": " << battle.dump();
    }
}

TEST_F(BattleRun, ASingleSceneRunFightsAtTheDifficultyAsked) {
    struct Case {
        const char* difficulty;
        int level, enemies, teammates;
    };
    for (const Case& c : {Case{"Easy", 1, 3, 2}, Case{"Medium", 2, 4, 2}, Case{"Hard", 3, 5, 2}}) {
        int code = 0;
        const std::vector<json> lines =
            run(fmt::format("--scene Winter --frames 30 --difficulty {} --dump GameControl --dump GameSettings",
                            c.difficulty),
                code, false);
        ASSERT_EQ(code, 0) << readFile(dir / "run.err");
        ASSERT_FALSE(lines.empty());
        const json& dump = lines.back()["dump"];
        EXPECT_EQ(dump["GameControl"]["DifficultyLevel"], c.difficulty);
        EXPECT_EQ(dump["GameControl"]["currentEnemyCount"], c.enemies) << c.difficulty;
        EXPECT_EQ(dump["GameControl"]["currentTeammatesCount"], c.teammates) << c.difficulty;
        EXPECT_TRUE(dump["GameControl"]["_tankPlayer"].is_string()) << "the player's tank by its path";
        // Stored as the menu's choice, so the menu opens on it afterwards.
        EXPECT_EQ(dump["GameSettings"]["difficultyLevel"], c.level) << c.difficulty;
    }
}

TEST_F(BattleRun, AMinuteBoughtOnTheTimeOutPageRunsTheClockAgain) {
    // On the firing range nothing fights back, so the clock runs out, at 179 s of game time.
    std::ofstream(dir / "buy.txt") << "182 click HUD/TimeEndPage/Panel/BuyRow/BuyTime\n";
    int code = 0;
    const std::vector<json> lines =
        run(fmt::format("--scene Range --seed 2 --frames 11400 --script \"{}\" --dump GameSettings --dump GameControl "
                        "--dump HUD/TimeEndPage",
                        (dir / "buy.txt").string()),
            code);
    ASSERT_EQ(code, 0) << readFile(dir / "run.err");
    const json& summary = lines.back();
    // Compares the whole list in order, so an extra or repeated event fails too.
    EXPECT_EQ(summary["events"], json::array({"android_time_end_battle_Easy", "android_buy_time_with_money_Easy"}));
    const json& dump = summary["dump"];
    EXPECT_EQ(dump["GameSettings"]["money"], 500);  // 1500 less the 1000 a minute costs
    EXPECT_EQ(dump["GameControl"]["addBattleTimer"], 0);
    EXPECT_EQ(dump["GameControl"]["currentGameTimerValue"], "00:53");  // 190 s: 59 s bought, 6 s gone
    EXPECT_EQ(dump["GameControl"]["gamePause"], false);
    EXPECT_EQ(dump["HUD/TimeEndPage"]["active"], false);
}

TEST_F(BattleRun, RestartReloadsTheBattleBehindTheLoadingPage) {
    std::ofstream(dir / "restart.txt") << "182 click HUD/TimeEndPage/Panel/Buttons/Restart\n"
                                          "182 click HUD/TimeEndPage/Panel/Buttons/Restart\n";  // a double press
    int code = 0;
    const std::vector<json> lines =
        run(fmt::format("--scene Range --seed 2 --frames 12000 --script \"{}\" --dump GameControl",
                        (dir / "restart.txt").string()),
            code);
    ASSERT_EQ(code, 0) << readFile(dir / "run.err");
    const json& summary = lines.back();
    // Two presses must yield a single restart event.
    EXPECT_EQ(summary["events"], json::array({"android_time_end_battle_Easy", "android_restart_battle_Easy_00:01"}));
    const std::vector<json> shown = trace("loading_page");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["scene"], "Range");
    const std::vector<json> swaps = trace("scene_swap");
    ASSERT_EQ(swaps.size(), 2u);  // the first load and the one restart
    // The swap may share a frame with the loading page but must not come before it.
    EXPECT_GE(swaps[1]["frame"].get<int>(), shown[0]["frame"].get<int>());
    // The new battle's clock: 18 s into a fresh 3 minutes.
    EXPECT_EQ(summary["dump"]["GameControl"]["currentGameTimerValue"], "02:42");
}

TEST_F(BattleRun, BackToTheMenuFromTheInBattleMenuLoadsTheMenuOnceBehindTheLoadingPage) {
    // The pause button opens the menu at 5 s; a second later its back button is pressed twice, and
    // the counts below show that only one load follows.
    std::ofstream(dir / "menu.txt") << "5 click HUD/Controls/Top/PauseButton\n"
                                       "6 click HUD/GameMenu/Panel/BackToMenu\n"
                                       "6 click HUD/GameMenu/Panel/BackToMenu\n";
    int code = 0;
    const std::vector<json> lines =
        run(fmt::format("--scene Range --frames 600 --script \"{}\"", (dir / "menu.txt").string()), code);
    ASSERT_EQ(code, 0) << readFile(dir / "run.err");
    EXPECT_EQ(lines.back()["scene"], "Menu");
    const std::vector<json> loads = trace("scene_load");
    ASSERT_EQ(loads.size(), 2u);  // the battle, then the menu once
    EXPECT_EQ(loads[1]["scene"], "Menu");
    const std::vector<json> shown = trace("loading_page");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]["scene"], "Menu");
}

}  // namespace

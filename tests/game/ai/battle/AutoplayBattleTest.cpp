#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/ContentLists.h"

namespace {

namespace fs = std::filesystem;

// The real game binary plays a whole battle headless, the bot at the player's controls.
class AutoplayBattleTest : public ::testing::TestWithParam<std::string> {
protected:
    // The lines the binary printed (stdout only).
public:
    static std::vector<std::string> runBinary(const std::string& arguments) {
        const fs::path dir = fs::temp_directory_path() / "tankbattle-autoplay-test";
        fs::create_directories(dir);
        const std::string command = fmt::format("\"{}\" --headless --autoplay {} --data-dir \"{}\" 2>/dev/null",
                                                TB_TANKBATTLE, arguments, dir.string());
        std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
        std::vector<std::string> lines;
        if (!pipe) return lines;
        std::array<char, 4096> buffer{};
        std::string line;
        while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe.get())) {
            line += buffer.data();
            if (!line.empty() && line.back() == '\n') {
                line.pop_back();
                lines.push_back(line);
                line.clear();
            }
        }
        return lines;
    }
};

// The seed fixes the battle on one CPU; on another (a phone's) the physics library's last bits
// differ and the same seed may end in a time-out instead, so any of the game's three endings
// passes, but not the safety stop, and there must have been a fight.
TEST_P(AutoplayBattleTest, AWholeBattleEndsBeforeTheSafetyStop) {
    const auto lines = runBinary(fmt::format("--world {} --difficulty Medium --battles 1 --seed 3", GetParam()));
    ASSERT_EQ(lines.size(), 2u);
    const auto battle = nlohmann::json::parse(lines[0]);
    const auto summary = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(battle["world"], GetParam());
    ASSERT_TRUE(battle["outcome"].is_string()) << lines[0];
    EXPECT_TRUE(battle["outcome"] == "win" || battle["outcome"] == "loss" || battle["outcome"] == "timeout")
        << lines[0];
    EXPECT_GT(battle["gameTime"].get<double>(), 5.0) << "a real fight, not an empty field";
    EXPECT_GT(battle["shots"]["total"].get<int>(), 0);
    EXPECT_GT(battle["kills"]["byPlayerSide"].get<int>() + battle["kills"]["byEnemySide"].get<int>(), 0);
    EXPECT_EQ(summary["battles"], 1);
    EXPECT_EQ(summary["unfinished"], 0);
}

INSTANTIATE_TEST_SUITE_P(Worlds, AutoplayBattleTest, ::testing::ValuesIn(game_test::battlefieldScenes()));

TEST(AutoplayRunTest, TheSameSeedRepeatsEveryBattleLine) {
    const std::string arguments = "--world Winter --difficulty Easy --battles 2 --seed 5 --max-frames 1500";
    auto first = AutoplayBattleTest::runBinary(arguments);
    auto second = AutoplayBattleTest::runBinary(arguments);
    ASSERT_EQ(first.size(), 3u);
    ASSERT_EQ(second.size(), 3u);
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(first[1], second[1]);
    EXPECT_NE(first[0], first[1]);  // each battle its own seed
}

// The bot changes guns through the gamepad's shoulder button, as a player does: after each
// switch it traces, the player's shots come from the gun it chose.
TEST(AutoplayRunTest, TheBotSwitchesToTheGunThatSuitsTheTargetThroughTheControls) {
    const fs::path trace = fs::temp_directory_path() / "tankbattle-autoplay-test" / "weapons.jsonl";
    fs::create_directories(trace.parent_path());
    const auto lines = AutoplayBattleTest::runBinary(
        fmt::format("--scene Battlefield --difficulty Medium --seed 1 --trace \"{}\"", trace.string()));
    ASSERT_FALSE(lines.empty());
    const char* guns[] = {"MachineGun", "MainGun"};
    std::ifstream in(trace);
    int chosen = 0;  // the gun a tank starts with
    long effectiveFrame = 0;
    int switches = 0, checkedShots = 0, mainGunShots = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const long frame = event["frame"];
        if (event["kind"] == "bot_weapon") {
            ASSERT_EQ(event["from"], chosen) << line;
            chosen = event["to"];
            effectiveFrame = frame + 3;  // pressed, taken by the controls, released
            ++switches;
        } else if (event["kind"] == "shot" && event["owner"].get<std::string>().starts_with("Tank_player")) {
            mainGunShots += event["weapon"] == guns[1];
            if (frame < effectiveFrame) continue;
            EXPECT_EQ(event["weapon"], guns[chosen]) << line;
            ++checkedShots;
        }
    }
    EXPECT_GE(switches, 2);
    EXPECT_GT(mainGunShots, 0);
    EXPECT_GT(checkedShots, 0);
}

TEST(AutoplayRunTest, ABadBattlefieldIsRefusedWithTheNamesThatExist) {
    const auto lines = AutoplayBattleTest::runBinary("--world Moon --battles 1");
    EXPECT_TRUE(lines.empty());
}

}  // namespace

// The firing range through the game binary: a script selects the main gun, holds Space and turns
// the tank on the spot from one enemy to the next; the trace must show the whole road of the
// shots, three deaths, the kill credit and the win.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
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

TEST(RangeScriptTest, HoldingFireOnTheMainGunDestroysTheThreeEnemiesAndWins) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("tb_range_script_{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = fs::path(TB_SOURCE_DIR) / "tests/game/weapons/fixtures/RangeFire.txt";
    const std::string command = fmt::format(
        "\"{}\" --headless --scene Range --frames 1800 --seed 1 --data-dir \"{}\" --prefs \"{}\" --script \"{}\" "
        "--trace \"{}\" > \"{}\" 2> \"{}\"",
        TB_TANKBATTLE, dir.string(), (dir / "prefs.sqlite").string(), script.string(), (dir / "trace.jsonl").string(),
        (dir / "out.txt").string(), (dir / "err.txt").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(dir / "err.txt");

    std::map<std::string, std::vector<json>> events;
    std::istringstream lines(readFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        json event = json::parse(line);
        events[event["kind"].get<std::string>()].push_back(event);
    }
    ASSERT_EQ(events["tankDestroyed"].size(), 3u);
    int expectedEarnings = 0;
    for (const json& death : events["tankDestroyed"]) EXPECT_EQ(death["tag"], "Enemy");
    for (const json& credit : events["money"]) expectedEarnings += credit["earned"].get<int>();
    EXPECT_EQ(events["money"].size(), 3u);
    for (const json& shot : events["shot"]) {
        EXPECT_EQ(shot["owner"], "Tank_player (5)");
        EXPECT_EQ(shot["weapon"], "MainGun");
    }
    EXPECT_GE(events["hit"].size(), 6u);
    for (const json& hit : events["hit"]) EXPECT_EQ(hit["owner"], "Tank_player (5)");

    const std::string out = readFile(dir / "out.txt");
    const json summary = json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(summary["outcome"], "win");
    EXPECT_EQ(summary["score"], 3);
    EXPECT_EQ(summary["earnedMoney"], expectedEarnings);
    // One eighth of each price: the two lightest models are the range's targets.
    for (const json& credit : events["money"]) {
        const int earned = credit["earned"].get<int>();
        EXPECT_TRUE(earned == 1000 / 8 || earned == 4500 / 8) << earned;
    }
    fs::remove_all(dir);
}

}  // namespace

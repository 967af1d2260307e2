// The game binary in the firing range, driven by a script as a player would: drive into a wall,
// turn the turret by a drag, zoom into the gun sight, fire, switch weapon and fire again. The run trace tells what
// happened.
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

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::vector<json> runScript(const fs::path& dir, const fs::path& script) {
    const fs::path trace = dir / "trace.jsonl";
    const std::string command = fmt::format(
        "\"{}\" --headless --scene Range --seed 5 --data-dir \"{}\" --script \"{}\" --trace \"{}\" > \"{}\" 2>&1",
        TB_TANKBATTLE, dir.string(), script.string(), trace.string(), (dir / "out.txt").string());
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::vector<json> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) events.push_back(json::parse(line));
    return events;
}

std::vector<json> ofKind(const std::vector<json>& events, const std::string& kind) {
    std::vector<json> found;
    for (const json& e : events)
        if (e["kind"] == kind) found.push_back(e);
    return found;
}

TEST(RangeScript, DriveIntoTheWallTurnTheTurretZoomAndFire) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("tb_range_script_{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::vector<json> events =
        runScript(dir, fs::path(TB_SOURCE_DIR) / "tests/game/control/fixtures/RangeDriveAimFire.txt");

    // Driving forward ends at the wall: the front trigger blocks the forward input while W is held.
    const auto blocked = ofKind(events, "drive_blocked");
    ASSERT_FALSE(blocked.empty());
    EXPECT_EQ(blocked[0]["blocked"], true);
    EXPECT_EQ(blocked[0]["forward"], true);
    EXPECT_GT(blocked[0]["time"].get<double>(), 3.4);
    EXPECT_LT(blocked[0]["time"].get<double>(), 6.0);

    // C switches to the gun sight.
    const auto views = ofKind(events, "view");
    ASSERT_EQ(views.size(), 1u);
    EXPECT_EQ(views[0]["camera"], "SightCamera");

    // The drag turned the turret onto an enemy: the auto sight holds it when Space fires...
    const auto shotsFired = ofKind(events, "shot");
    ASSERT_FALSE(shotsFired.empty());
    const double firstShot = shotsFired[0]["time"].get<double>();
    EXPECT_GT(firstShot, 9.4);
    json target;
    for (const json& e : ofKind(events, "auto_target")) {
        if (e["time"].get<double>() > 6.2 && e["time"].get<double>() <= firstShot) target = e["target"];
    }
    ASSERT_TRUE(target.is_string()) << target;

    // ...and the shots strike it.
    int shots = 0, hits = 0;
    for (const json& e : shotsFired) shots += e["owner"] == "Tank_player (5)";
    for (const json& e : ofKind(events, "hit")) hits += e["target"] == target;
    EXPECT_GE(shots, 3);
    EXPECT_GE(hits, 1);

    // E switched the weapon: the last shot is another gun's.
    EXPECT_GT(shotsFired.back()["time"].get<double>(), 10.3);
    EXPECT_NE(shotsFired.back()["weapon"], shotsFired.front()["weapon"]);
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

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

std::vector<json> runScript(const fs::path& dir, const fs::path& script, const std::string& extra = "") {
    const fs::path trace = dir / "trace.jsonl";
    const std::string command = fmt::format(
        "\"{}\" --headless --scene Range --seed 5 --data-dir \"{}\" --script \"{}\" --trace \"{}\" {} > \"{}\" 2>&1",
        TB_TANKBATTLE, dir.string(), script.string(), trace.string(), extra, (dir / "out.txt").string());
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

// The run's summary line (the last line of its output).
json summaryOf(const fs::path& dir) {
    std::ifstream in(dir / "out.txt");
    std::string line, last;
    while (std::getline(in, line))
        if (!line.empty() && line.front() == '{') last = line;
    return last.empty() ? json() : json::parse(last);
}

TEST(RangeScript, ThreeFingersDriveTurnTheTurretAndFireAtOnce) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("tb_range_fingers_{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const std::string turret = "Tank_player (5)/light/Turret";
    const std::vector<json> events =
        runScript(dir, fs::path(TB_SOURCE_DIR) / "tests/game/control/fixtures/RangeTwoFingers.txt",
                  fmt::format("--width 800 --height 480 --dpi 233 --dump player --dump \"{}\"", turret));
    const json dump = summaryOf(dir)["dump"];
    ASSERT_TRUE(dump.is_object()) << summaryOf(dir);

    // The shot came while fingers 0 and 1 were both still down.
    const auto shots = ofKind(events, "shot");
    ASSERT_FALSE(shots.empty());
    EXPECT_EQ(shots[0]["owner"], "Tank_player (5)");
    EXPECT_GT(shots[0]["time"].get<double>(), 1.5);
    EXPECT_LT(shots[0]["time"].get<double>(), 2.5);
    std::vector<int> fingers;
    for (const json& e : ofKind(events, "script"))
        if (e.contains("finger") && e["verb"] == "press") fingers.push_back(e["finger"].get<int>());
    EXPECT_EQ(fingers, (std::vector<int>{0, 1, 2}));

    // The tank drove forward (it starts at the origin facing +z) and the turret turned left.
    const json& position = dump["player"]["position"];
    EXPECT_GT(position[2].get<double>(), 3.0) << position;
    const double yaw = dump[turret]["rotation"][1].get<double>();
    EXPECT_GT(yaw, 300.0) << yaw;
    EXPECT_LT(yaw, 355.0) << yaw;
    if (!HasFailure()) fs::remove_all(dir);
}

}  // namespace

// A new player's first battle through the game binary: Easy, the main gun, straight at the
// enemies with fire held and the auto sight doing the aiming (scripts/new-player-easy.txt). The
// fixed seed replays one battle exactly; the player must win it with kills of its own, not by
// watching the teammates win.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

std::string readFile(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(NewPlayerScriptTest, DrivingAtTheEnemiesWithTheAutoSightWinsAnEasyBattle) {
    const fs::path dir = fs::temp_directory_path() / fmt::format("tb_new_player_{}", getpid());
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path script = fs::path(TB_SOURCE_DIR) / "scripts/new-player-easy.txt";
    const std::string command = fmt::format(
        "\"{}\" --headless --scene Summertank --difficulty Easy --seed 1 --data-dir \"{}\" --prefs \"{}\" "
        "--script \"{}\" --trace \"{}\" > \"{}\" 2> \"{}\"",
        TB_TANKBATTLE, dir.string(), (dir / "prefs.sqlite").string(), script.string(), (dir / "trace.jsonl").string(),
        (dir / "out.txt").string(), (dir / "err.txt").string());
    ASSERT_EQ(std::system(command.c_str()), 0) << readFile(dir / "err.txt");

    int enemiesByPlayer = 0;
    std::istringstream lines(readFile(dir / "trace.jsonl"));
    for (std::string line; std::getline(lines, line);) {
        const json event = json::parse(line);
        if (event["kind"] == "money" && event.value("tank", "").ends_with("(Enemy)")) ++enemiesByPlayer;
    }
    const std::string out = readFile(dir / "out.txt");
    const json summary = json::parse(out.substr(out.rfind('{')));
    EXPECT_EQ(summary["outcome"], "win");
    EXPECT_GE(enemiesByPlayer, 2) << "the teammates won it";
    fs::remove_all(dir);
}

}  // namespace

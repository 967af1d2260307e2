// The game binary from its own start, headless, driven by --script with --autoplay playing the
// battle: what a player's session leaves in the preferences file and the run trace.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

class SessionTest : public ::testing::Test {
protected:
    SessionTest() {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~SessionTest() override { fs::remove_all(dir); }

    // Runs the game with a script; the summary line is dropped, the exit code returned.
    int play(const std::string& script, const std::string& trace, const std::string& extra = "") {
        const fs::path file = dir / (trace + ".txt");
        std::ofstream(file) << script;
        const std::string command = std::string(TB_TANKBATTLE) + " --headless --seed 7 --frames 20000 --prefs " +
                                    (dir / "prefs.sqlite").string() + " --data-dir " + dir.string() + " --script " +
                                    file.string() + " --trace " + (dir / (trace + ".jsonl")).string() + " " + extra +
                                    " >/dev/null 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // The stored values by key, as text.
    std::map<std::string, std::string> prefs() {
        std::map<std::string, std::string> out;
        sqlite3* db = nullptr;
        if (sqlite3_open((dir / "prefs.sqlite").c_str(), &db) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
            while (st && sqlite3_step(st) == SQLITE_ROW)
                out[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
                    reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            sqlite3_finalize(st);
        }
        sqlite3_close(db);
        return out;
    }

    void setMoney(int money) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((dir / "prefs.sqlite").c_str(), &db), SQLITE_OK);
        const std::string sql = "UPDATE prefs SET value = " + std::to_string(money) + " WHERE key = 'player_money'";
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }

    // The trace's scene swaps and analytics events, in order: "Menu", "event:android_buy_tank_0", ...
    std::vector<std::string> story(const std::string& trace) {
        std::vector<std::string> out;
        std::ifstream in(dir / (trace + ".jsonl"));
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded()) continue;
            if (j.value("kind", "") == "scene_swap") out.push_back(j.value("scene", ""));
            if (j.value("kind", "") == "analytics") out.push_back("event:" + j.value("event", ""));
        }
        return out;
    }

    const fs::path dir = fs::temp_directory_path() / ("tankbattle-session-" + std::to_string(::getpid()));
};

TEST_F(SessionTest, FirstRunThenAPurchaseAMediumBattleInTheDesertAndBackToTheMenu) {
    // First run: the intro, the menu, the starter bought with 1500 of the starting money.
    ASSERT_EQ(play("4 quit\n", "first"), 0);
    std::map<std::string, std::string> stored = prefs();
    EXPECT_EQ(stored["player_money"], "500");
    EXPECT_EQ(stored["M3A3 Stuart_4"], "1");
    EXPECT_EQ(story("first"), (std::vector<std::string>{"Intro", "Menu", "event:android_buy_tank_0"}));

    // Money given, the second model bought and taken to a Medium battle at TankDesertScene.
    setMoney(5000);
    const std::string session =
        "3.5 click MenuCanvas/GaragePage/Next\n"
        "4 click MenuCanvas/GaragePage/BuyButton\n"
        "4.5 click MenuCanvas/TopBar/DifficultyTab\n"
        "5 click MenuCanvas/DifficultyPage/Medium\n"
        "5.5 click MenuCanvas/TopBar/BattlefieldTab\n"
        "6 click MenuCanvas/BattlefieldPage/Cards/CardTankDesertScene\n"
        "6.5 click MenuCanvas/TopBar/GarageTab\n"
        "7 click MenuCanvas/GaragePage/BattleButton\n"
        "# by 185 s any battle is over (the clock gives 3 minutes); the seed decides it on one CPU\n"
        "# only, so the menu button of whichever result page shows\n"
        "185 click Battle/HUD/YouWonPage/Panel/Buttons/Menu|Battle/HUD/GameOverPage/Panel/Buttons/Menu|"
        "Battle/HUD/TimeEndPage/Panel/Buttons/Menu\n"
        "187 quit\n";
    ASSERT_EQ(play(session, "session", "--autoplay"), 0) << "a script action failed: see the trace";
    const std::vector<std::string> told = story("session");
    std::string all;
    for (const std::string& t : told) all += t + " ";
    ASSERT_EQ(told.size(), 7u) << all;
    EXPECT_EQ(told[0], "Intro");
    EXPECT_EQ(told[1], "Menu");
    EXPECT_EQ(told[2], "event:android_buy_tank_1");
    EXPECT_EQ(told[3], "event:android_start_battle_Medium");
    EXPECT_EQ(told[4], "TankDesertScene");
    const bool ended = told[5].rfind("event:android_win_battle_Medium_", 0) == 0 ||
                       told[5].rfind("event:android_lose_battle_Medium_", 0) == 0 ||
                       told[5].rfind("event:android_time_end_battle_Medium_", 0) == 0;
    EXPECT_TRUE(ended) << told[5];
    EXPECT_EQ(told[6], "Menu");

    stored = prefs();
    EXPECT_EQ(stored["M4 Duplex_7"], "1");
    EXPECT_EQ(stored["Current_tankIndex"], "1");
    EXPECT_EQ(stored["difficulty"], "2");
    // What was left after buying, plus the battle's earnings (a won battle always earns).
    const bool won = told[5].rfind("event:android_win_battle_", 0) == 0;
    EXPECT_GE(std::stoi(stored["player_money"]), won ? 501 : 500);
}

}  // namespace

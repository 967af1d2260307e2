/*
 * Checks the player's settings against the preferences that hold them: defaults, keys, stored
 * forms, and the treatment of values that are out of range or of the wrong kind. The tests look at
 * both sides, GameSettings for what the game reads and store() for what was written. A fresh
 * GameSettings is made where a value has to come from the store and not from what an instance may
 * already hold. The money test works on files of its own, edited through SQLite before they are
 * opened as the preferences.
 */
#include <sqlite3.h>

#include <climits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/platform/LogCapture.h"
#include "host/platform/ScratchDir.h"
#include "state/GameSettings.h"

namespace {

using Quorvan::GameSettings;

// Fetched on each call and not kept, because tests call reset() and open() on Preferences, after
// which an earlier reference may not be the current store.
host::PreferencesStore& store() { return host::Preferences::instance(); }

// Another program's edit of the file, run while no store has it open.
void execSql(const std::filesystem::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    // A failed assertion here leaves only this helper; the calling test carries on.
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Reads the money row straight from the file, past the store. quote() gives the value as an SQL
// literal, so its type shows too: the integer 12345 reads as 12345, the text as '12345' with its
// quotes. The result is empty when there is no such row.
std::string storedMoney(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* stmt = nullptr;
    std::string text;
    if (sqlite3_prepare_v2(db, "SELECT quote(value) FROM prefs WHERE key = 'player_money'", -1, &stmt, nullptr) ==
            SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    // The text has to be copied before this, since finalizing the statement ends the life of the
    // column's pointer.
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    return text;
}

class GameSettingsTest : public ::testing::Test {
protected:
    game_test::CleanRun run;
    host::World world{7};
    GameSettings settings;
};

TEST_F(GameSettingsTest, FirstRunReadsTheDefaults) {
    EXPECT_EQ(settings.money(), 1500);
    EXPECT_EQ(settings.gameQuality(), 0);
    EXPECT_EQ(settings.currentTankIndex(), 0);
    EXPECT_FALSE(settings.speedUnit());
    EXPECT_FLOAT_EQ(settings.sensitivity(), 10.0f);
    EXPECT_EQ(settings.difficultyLevel(), 1);
    EXPECT_FLOAT_EQ(settings.musicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(settings.audioVolume(), 0.5f);
    EXPECT_TRUE(settings.musicStatus());
    EXPECT_TRUE(settings.audioStatus());
    EXPECT_EQ(settings.CurrentWorldName(), "TankDesertScene");
    // The number in the name is not the index: the default index is 0, the default tank's name
    // carries a 5.
    EXPECT_EQ(settings.currentTankName(), "Tank_player (5)");
}

TEST_F(GameSettingsTest, DefaultsComeFromTheAssetFields) {
    // These values differ from the usual 1500, 10 and true, so a default fixed in the code would
    // show up.
    settings.defaultMoney = 20;
    settings.defaultSencitivity = 3;
    settings.defaultMusicStatus = false;
    settings.defaultAudioStatus = false;
    EXPECT_EQ(settings.money(), 20);
    EXPECT_FLOAT_EQ(settings.sensitivity(), 3.0f);
    EXPECT_FALSE(settings.musicStatus());
    EXPECT_FALSE(settings.audioStatus());
    EXPECT_FALSE(store().hasKey("music_status"));  // a read stores nothing
}

TEST_F(GameSettingsTest, NicknameIsGeneratedInRangeStoredAtOnceAndStable) {
    for (std::uint64_t seed : {1u, 2u, 3u, 99u}) {
        // Without the reset the second seed would read back the first seed's name instead of
        // generating one.
        host::Preferences::reset();
        world.random().setSeed(seed);
        const std::string name = settings.nickname();
        ASSERT_EQ(name.rfind("User", 0), 0u) << name;
        // Skips the four letters of "User". The lower bound is included and the upper is not, so
        // the number runs from 10000 to 85464 and has five digits.
        const int number = std::stoi(name.substr(4));
        EXPECT_GE(number, 10000);
        EXPECT_LT(number, 85465);
        EXPECT_EQ(store().getString("player_nickname"), name);
        EXPECT_EQ(settings.nickname(), name);
        EXPECT_EQ(GameSettings().nickname(), name);
    }
    // A name needs at least two characters, counted as characters and not as bytes. The three
    // refused texts leave the generated name in place, and "Ace" then replaces it.
    settings.nickname("A");
    EXPECT_EQ(settings.nickname().rfind("User", 0), 0u);
    settings.nickname("\xC3\xA9");  // one character in two bytes
    EXPECT_EQ(settings.nickname().rfind("User", 0), 0u);
    settings.nickname("A\xFF");  // not UTF-8
    EXPECT_EQ(settings.nickname().rfind("User", 0), 0u);
    settings.nickname("Ace");
    EXPECT_EQ(settings.nickname(), "Ace");
}

TEST_F(GameSettingsTest, StoredQualityOfMinusOneIsRepaired) {
    store().setInt("Game_Quality", -1);
    EXPECT_EQ(settings.gameQuality(), 0);
    // The fallback of 99 tells a 0 that was written back from a key that is merely absent: the
    // read above repaired the stored value too.
    EXPECT_EQ(store().getInt("Game_Quality", 99), 0);
    settings.gameQuality(static_cast<int>(GameSettings::GameQuality::High));
    EXPECT_EQ(settings.gameQuality(), 4);
}

TEST_F(GameSettingsTest, PurchaseKeysJoinNameAndId) {
    EXPECT_EQ(GameSettings::purchaseKey("T1", 4), "T1_4");
    EXPECT_FALSE(settings.CheckIfPurchased("T1", 4));
    settings.boughtNewTank("T1", 4);
    EXPECT_TRUE(settings.CheckIfPurchased("T1", 4));
    EXPECT_EQ(store().getInt("T1_4"), 1);
    EXPECT_FALSE(settings.CheckIfPurchased("T1", 5));
    EXPECT_FALSE(settings.CheckIfPurchased("T2", 4));
    // An already marked key is left alone, whatever it holds.
    store().setInt("T9_1", 2);
    settings.boughtNewTank("T9", 1);
    EXPECT_EQ(store().getInt("T9_1"), 2);
    // Only a stored 1 counts as purchased, so the 2 blocks the marking and still reads as not
    // owned.
    EXPECT_FALSE(settings.CheckIfPurchased("T9", 1));
}

TEST_F(GameSettingsTest, ABuyPaysAndMarksTheTankTogetherOrDoesNothing) {
    settings.money(1000);
    // One more than the money in hand: neither the purchase mark nor the money may change.
    EXPECT_FALSE(settings.buyTank("T1", 4, 1001));
    EXPECT_FALSE(settings.CheckIfPurchased("T1", 4));
    EXPECT_EQ(settings.money(), 1000);
    EXPECT_TRUE(settings.buyTank("T1", 4, 1000));  // exactly the price in hand
    EXPECT_TRUE(settings.CheckIfPurchased("T1", 4));
    EXPECT_EQ(store().getInt("player_money"), 0);
    // A price of 0 is affordable even with nothing left, so this refusal must come from the tank
    // being owned.
    EXPECT_FALSE(settings.buyTank("T1", 4, 0));  // bought already: nothing is paid twice
    EXPECT_TRUE(settings.creditMoney(175));
    EXPECT_EQ(store().getInt("player_money"), 175);
    EXPECT_EQ(GameSettings().money(), 175);
    // Adding 175 would pass INT_MAX by 165; the sum stops at INT_MAX and the credit still reports
    // success.
    settings.money(INT_MAX - 10);
    EXPECT_TRUE(settings.creditMoney(175));  // a credit never wraps round to a debt
    EXPECT_EQ(settings.money(), INT_MAX);
}

// Money as another program or an older build may leave it: read when nothing is lost, otherwise
// kept in the file, read as the default for the run, and never written over by a purchase or a
// credit computed from that default.
TEST_F(GameSettingsTest, MoneyOfTheWrongKindIsConvertedOrKeptAndNeverOverwritten) {
    struct Case {
        const char* sql;
        std::optional<int> reads;
    };
    // The text '12345' and the real 12345.0 are whole numbers in range and convert without loss.
    // The others do not: 2147483648 is one more than INT_MAX, 12345.5 has a fraction, and NULL,
    // the blob and the word are no numbers.
    const Case cases[] = {
        {"'12345'", 12345},        {"12345.0", 12345},       {"NULL", std::nullopt},    {"2147483648", std::nullopt},
        {"x'3132'", std::nullopt}, {"'lots'", std::nullopt}, {"12345.5", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        host::test::ScratchDir dir;
        const auto file = dir / "prefs.sqlite";
        { host::PreferencesStore create(file); }
        // The store made in the block above has created the table and is closed again by now. The
        // insert names no columns, so it depends on the table having exactly three, in this order.
        execSql(file, std::string("INSERT INTO prefs VALUES ('player_money', 'int', ") + c.sql + ")");
        const std::string before = storedMoney(file);
        host::LogCapture log;
        host::Preferences::open(file);
        GameSettings fresh;
        EXPECT_EQ(fresh.money(), c.reads.value_or(fresh.defaultMoney));
        fresh.difficultyLevel(2);  // another key's write leaves the row alone
        // The default of 1500 would cover the price of 100, so a refusal here is due to the
        // unreadable money and not to a lack of it.
        EXPECT_EQ(fresh.buyTank("T1", 4, 100), c.reads.has_value());
        EXPECT_EQ(fresh.creditMoney(50), c.reads.has_value());
        // A plain write follows the same rule. Readable money, by now 12345 - 100 + 50 = 12295,
        // becomes 7; an unreadable value stays in the file as it was, type included.
        fresh.money(7);
        if (c.reads) {
            EXPECT_EQ(storedMoney(file), "7");
            EXPECT_TRUE(fresh.CheckIfPurchased("T1", 4));
            EXPECT_EQ(log.count(spdlog::level::warn), 0u);
        } else {
            EXPECT_EQ(storedMoney(file), before);
            EXPECT_FALSE(fresh.CheckIfPurchased("T1", 4));
            EXPECT_EQ(log.count(spdlog::level::warn), 2u);  // the store's at opening, the settings' once
            EXPECT_NE(fresh.takeSavedDataNotice().find("money"), std::string::npos);
        }
        // Done while dir still exists, because the preferences opened above live in it.
        host::Preferences::reset();
    }
}

TEST_F(GameSettingsTest, DifficultyAndTankIndexOutsideTheirRangeAreClampedWithAWarning) {
    struct Case {
        int stored;
        int count;  // garage size for the tank index
        int difficulty;
        int tankIndex;
    };
    // A stored 7 with six tanks gives difficulty 3 and index 5, the last tank. A stored 0 is too
    // low for a difficulty, which starts at 1, but is a valid index. With an empty garage the
    // index is 0, not -1.
    for (const Case c : {Case{7, 6, 3, 5}, Case{-3, 6, 1, 0}, Case{0, 6, 1, 0}, Case{2, 6, 2, 2}, Case{3, 0, 3, 0}}) {
        SCOPED_TRACE(c.stored);
        store().setInt("difficulty", c.stored);
        store().setInt("Current_tankIndex", c.stored);
        GameSettings fresh;
        host::LogCapture log;
        EXPECT_EQ(fresh.difficultyLevel(), c.difficulty);
        // Read a second time to show that the warning is not repeated.
        EXPECT_EQ(fresh.difficultyLevel(), c.difficulty);
        EXPECT_EQ(fresh.currentTankIndexWithin(c.count), c.tankIndex);
        const bool clamped = c.stored != c.difficulty;
        // One warning for each value that had to be changed: two for the stored 7, one for 0,
        // where only the difficulty moves, and none for 2.
        EXPECT_EQ(log.count(spdlog::level::warn), (clamped ? 1u : 0u) + (c.stored != c.tankIndex ? 1u : 0u));
    }
    // Writes are clamped as well, so 9 never reaches the store.
    settings.difficultyLevel(9);
    EXPECT_EQ(store().getInt("difficulty"), 3);
}

// What the nickname field shows is what the file holds: a stored name that is not one is mended
// (invalid bytes and surrounding spaces dropped, or a new name when too little is left) and stored.
TEST_F(GameSettingsTest, AStoredNicknameThatIsNotANameIsMendedAndStored) {
    struct Case {
        const char* stored;
        const char* reads;  // nullptr: a generated name
    };
    // "\xC3\xA9\xC3" is one whole character followed by a cut-off one. Dropping the stray byte
    // leaves a single character, too few for a name, so a new one is generated; "Ace\xFF" still
    // has three left.
    for (const Case c : {Case{"Ace", "Ace"}, Case{"Ace\xFF", "Ace"}, Case{"\xC3\xA9\xC3", nullptr}, Case{"A", nullptr},
                         Case{"   ", nullptr}, Case{"  Bo  ", "Bo"}}) {
        SCOPED_TRACE(c.stored);
        store().setString("player_nickname", c.stored);
        const std::string name = settings.nickname();
        if (c.reads)
            EXPECT_EQ(name, c.reads);
        else
            EXPECT_EQ(name.rfind("User", 0), 0u) << name;
        EXPECT_EQ(store().getString("player_nickname"), name);
        EXPECT_EQ(settings.nickname(), name);
    }
    // The last case above left "Bo" stored, and a name of blanks does not replace it.
    settings.nickname("   ");
    EXPECT_EQ(settings.nickname(), "Bo");
    settings.nickname("  Cy ");
    EXPECT_EQ(settings.nickname(), "Cy");
}

TEST_F(GameSettingsTest, SpeedUnitIsStoredInvertedAsZeroOrOne) {
    struct Case {
        bool write;
        int stored;
    };
    // Writing true, false and true again covers the change in both directions. The fallback of -5
    // below would reveal a key that was not written.
    for (const Case c : {Case{true, 0}, Case{false, 1}, Case{true, 0}}) {
        settings.speedUnit(c.write);
        EXPECT_EQ(store().getInt("speedMeter", -5), c.stored);
        EXPECT_EQ(settings.speedUnit(), c.write);
        EXPECT_EQ(settings._speedUnit, c.write);
    }
    store().setInt("speedMeter", 7);  // anything but 1 means km/h
    EXPECT_TRUE(settings.speedUnit());
}

TEST_F(GameSettingsTest, VolumeKeysAreIndependent) {
    settings.audioVolume(0.25f);
    EXPECT_FLOAT_EQ(store().getFloat("audio_volume"), 0.25f);
    // Writing one volume must not create the other's key; the music volume read next is therefore
    // still the default 0.5.
    EXPECT_FALSE(store().hasKey("music_volume"));
    EXPECT_FLOAT_EQ(settings.musicVolume(), 0.5f);
    settings.musicVolume(0.75f);
    EXPECT_FLOAT_EQ(store().getFloat("music_volume"), 0.75f);
    EXPECT_FLOAT_EQ(store().getFloat("audio_volume"), 0.25f);
    EXPECT_FLOAT_EQ(settings.audioVolume(), 0.25f);
}

TEST_F(GameSettingsTest, FlagsAreStoredAsZeroOrOneAndReadBackByAFreshInstance) {
    settings.musicStatus(false);
    settings.audioStatus(true);
    // The fallback of -1 separates a stored 0 from an absent key.
    EXPECT_EQ(store().getInt("music_status", -1), 0);
    EXPECT_EQ(store().getInt("audio_status", -1), 1);
    GameSettings fresh;
    EXPECT_FALSE(fresh.musicStatus());
    EXPECT_TRUE(fresh.audioStatus());
    fresh.musicStatus(true);
    fresh.audioStatus(false);
    EXPECT_EQ(store().getInt("music_status", -1), 1);
    EXPECT_EQ(store().getInt("audio_status", -1), 0);
    EXPECT_TRUE(GameSettings().musicStatus());
    EXPECT_FALSE(GameSettings().audioStatus());
}

TEST_F(GameSettingsTest, MoneyWritesThroughItsCache) {
    EXPECT_EQ(settings.money(), 1500);
    settings.money(175);
    EXPECT_EQ(store().getInt("player_money"), 175);
    EXPECT_EQ(settings.money(), 175);
    // A new instance has read nothing yet, so its 175 has to come from the store.
    EXPECT_EQ(GameSettings().money(), 175);
}

TEST_F(GameSettingsTest, TankIndexReadsAndWritesLogNothing) {
    host::LogCapture log;
    settings.currentTankIndex(3);
    EXPECT_EQ(settings.currentTankIndex(), 3);
    EXPECT_TRUE(log.texts(spdlog::level::info).empty());
    EXPECT_EQ(store().getInt("Current_tankIndex"), 3);
}

TEST_F(GameSettingsTest, ChosenWorldIsTheOneRead) {
    settings.CurrentWorldName("Winter");
    EXPECT_EQ(settings.CurrentWorldName(), "Winter");
    settings.CurrentWorldName("");
    EXPECT_EQ(settings.CurrentWorldName(), "TankDesertScene");
    EXPECT_EQ(settings._currentWorldName, "TankDesertScene");
}

}  // namespace

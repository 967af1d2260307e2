#include <string>

#include <gtest/gtest.h>

#include "game/GameTestSupport.h"
#include "host/core/World.h"
#include "host/platform/LogCapture.h"
#include "state/GameSettings.h"

namespace {

using Quorvan::GameSettings;

host::PreferencesStore& store() { return host::Preferences::instance(); }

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
    EXPECT_EQ(settings.currentTankName(), "Tank_player (5)");
}

TEST_F(GameSettingsTest, DefaultsComeFromTheAssetFields) {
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
        host::Preferences::reset();
        world.random().setSeed(seed);
        const std::string name = settings.nickname();
        ASSERT_EQ(name.rfind("User", 0), 0u) << name;
        const int number = std::stoi(name.substr(4));
        EXPECT_GE(number, 10000);
        EXPECT_LT(number, 85465);
        EXPECT_EQ(store().getString("player_nickname"), name);
        EXPECT_EQ(settings.nickname(), name);
        EXPECT_EQ(GameSettings().nickname(), name);
    }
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
    EXPECT_FALSE(settings.CheckIfPurchased("T9", 1));
}

TEST_F(GameSettingsTest, SpeedUnitIsStoredInvertedAsZeroOrOne) {
    struct Case {
        bool write;
        int stored;
    };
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

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/content/Reflect.h"
#include "state/SingletonAsset.h"

namespace Quorvan {

// The player's persistent settings: the one reader and writer of the preferences store. A data
// asset reached as GameSettings::instance(); the default… fields come from it.
class GameSettings final : public SingletonAsset<GameSettings> {
public:
    enum class GameQuality : int { Low = 0, Medium = 2, High = 4 };
    // The level chosen for this device on its first start, the quality until the player picks one.
    static constexpr std::string_view kDeviceQualityKey = "Device_Quality";

    GameSettings();

    // Serialized: what a read yields when the store holds nothing.
    int defaultMoney = 1500;
    float defaultSencitivity = 10.0f;
    float defaultMusicVolume = 0.5f;  // 0..1
    float defaultAudioVolume = 0.5f;  // 0..1
    bool defaultMusicStatus = true;
    bool defaultAudioStatus = true;

    // In memory only, for the run.
    std::string _currentWorldName;
    std::string _currentTankName = "Tank_player (5)";
    std::string _nickname;  // never read or written

    // Caches of stored values; -1 means not read yet.
    int privateMoney = -1;
    bool _speedUnit = false;   // mirror of the last speed-unit read
    int _difficultyLevel = 0;  // mirror of the last difficulty read
    float privateMusicVolume = -1.0f;
    float privateAudioVolume = -1.0f;
    int privateMusicStatus = -1;  // 0 or 1
    int privateAudioStatus = -1;  // 0 or 1

    int gameQuality();
    void gameQuality(int value);
    std::string CurrentWorldName();
    void CurrentWorldName(std::string value);
    const std::string& currentTankName() const { return _currentTankName; }
    void currentTankName(std::string value) { _currentTankName = std::move(value); }
    int currentTankIndex();
    void currentTankIndex(int value);
    // The stored index brought within a garage of `count` models, with a warning when it was not.
    int currentTankIndexWithin(int count);
    std::string nickname();
    // Stored without surrounding spaces; ignored when not valid UTF-8 or below 2 characters.
    void nickname(std::string_view value);
    int money();
    // Not written over a stored money value that cannot be read (see notes).
    void money(int value);
    bool speedUnit();  // true: km/h, false: mph
    void speedUnit(bool value);
    float sensitivity();
    void sensitivity(float value);
    int difficultyLevel();
    void difficultyLevel(int value);
    float musicVolume();
    void musicVolume(float value);
    float audioVolume();
    void audioVolume(float value);
    bool musicStatus();  // true: music off
    void musicStatus(bool value);
    bool audioStatus();  // true: sound effects off
    void audioStatus(bool value);

    // Marks the tank bought; a tank already bought stays as it is.
    void boughtNewTank(std::string_view tankName, int tankID);
    // Marks the tank bought and pays its price in one transaction. False, and nothing changes,
    // when it is bought already, the money is below the price or the stored money cannot be read.
    bool buyTank(std::string_view tankName, int tankID, int price);
    // Adds a battle's earnings to the money in one transaction; false when the stored money
    // cannot be read. A battle history row belongs in the same transaction (see the .cpp).
    bool creditMoney(int amount);
    // One line for the player about the saved data; empty when there is nothing to tell. The
    // repair of a damaged file is told once a run, a condition that lasts at every call.
    std::string takeSavedDataNotice();
    bool CheckIfPurchased(std::string_view tankName, int tankID);
    // "T1_4" for the tank named T1 with id 4.
    static std::string purchaseKey(std::string_view tankName, int tankID);

    static void reflect(host::Reflector<GameSettings>& r);

    static constexpr const char* kDefaultWorldName = "TankDesertScene";  // TankWorlds value 1

private:
    bool moneyReadable();
    void warnOnce(std::string_view about, const std::string& message);

    std::string unstoredNickname_;  // used for the run while the stored one cannot be read
    std::vector<std::string> warned_;
    bool repairTold_ = false;
};

}  // namespace Quorvan

// Notes
// - Properties of the game's classes are one overloaded name: `money()` reads, `money(v)` writes.
//   Static properties follow the same rule (`MouseLock::MouseLocked()` / `MouseLocked(v)`), and
//   static `Instance`/`instance` are functions.
// - Keys and defaults (the persisted format): "player_money" int (defaultMoney), "Game_Quality"
//   int (0; a stored -1 is rewritten as 0), "Current_tankIndex" int (0), "player_nickname"
//   string (generated "User10000".."User85464" and stored on the first read), "speedMeter" int
//   (1 = mph, written 0 for km/h and 1 for mph), "sensitivity" float (defaultSencitivity),
//   "difficulty" int (1), "music_volume"/"audio_volume" float (the default… volumes),
//   "music_status"/"audio_status" int 0/1 (the default… flags), "<tank name>_<id>" int 1 = bought.
// - Money that the file holds but no read can use (text 'abc', NULL, 2^31) reads as defaultMoney
//   for the run and is never written over: purchases and credits are refused with a warning, so
//   the player's real savings wait in the file until it is mended. Lossless forms ('12345',
//   12345.0) read as the number.
// - A stored difficulty outside 1..3 reads clamped into it, and a tank index outside the garage
//   clamped into it, each with one warning.
// - A stored nickname that is not a name (broken UTF-8, one character, only spaces) is mended
//   and stored, so the field shows what the file holds: invalid bytes and surrounding spaces are
//   dropped, and what is left below 2 characters is replaced by a generated name. One that cannot
//   be read at all (a blob) is kept, and a generated name is used for the run.
// - CurrentWorldName reads back the world the menu stored, so the chosen battlefield is the one
//   that loads; an empty name reads as TankDesertScene.

/*
 * Reads and writes the player's settings through one preferences store, with a key for each stored
 * setting. Money, the volumes and the two status flags are held in members after their first read,
 * and their setters update store and member together. Quality, tank index, sensitivity and
 * difficulty go back to the store at each call. Stored values that are out of range or unreadable
 * are clamped, mended or replaced on reading. Purchases and credits write through a transaction
 * and change the cached money after its commit.
 */
#include "state/GameSettings.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/platform/Preferences.h"
#include "host/ui/Utf8Edit.h"

namespace Quorvan {

namespace {

host::PreferencesStore& store() { return host::Preferences::instance(); }

// These strings are the saved format: with one changed, the value a player already stored is no
// longer found and the default comes back.
constexpr std::string_view kMoney = "player_money";
constexpr std::string_view kQuality = "Game_Quality";
constexpr std::string_view kTankIndex = "Current_tankIndex";
constexpr std::string_view kNickname = "player_nickname";
constexpr std::string_view kSpeedMeter = "speedMeter";
constexpr std::string_view kSensitivity = "sensitivity";
constexpr std::string_view kDifficulty = "difficulty";
constexpr std::string_view kMusicVolume = "music_volume";
constexpr std::string_view kAudioVolume = "audio_volume";
constexpr std::string_view kMusicStatus = "music_status";
constexpr std::string_view kAudioStatus = "audio_status";

constexpr int kNicknameMin = 10000;  // first generated number
constexpr int kNicknameEnd = 85465;  // one past the last
constexpr int kNicknameLeast = 2;    // characters

constexpr int kEasiest = 1;  // GameDifficulty::Easy
constexpr int kHardest = 3;  // GameDifficulty::Hard

int flagValue(bool flag) { return flag ? 1 : 0; }

std::string generatedNickname() {
    return "User" + std::to_string(host::Random::current().range(kNicknameMin, kNicknameEnd));
}

// Strips spaces and tabs, no other white space. The result is a view into text, so it must not
// outlive it; blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The order matters: the characters are counted once the bytes are known to be valid UTF-8. Text
// with blanks at either end is refused, so callers trim first.
bool usableNickname(std::string_view text) {
    return host::utf8edit::isValid(text) && trimmed(text) == text &&
           host::utf8edit::length(text) >= static_cast<std::size_t>(kNicknameLeast);
}

// The valid characters of text, in order: each invalid byte is dropped.
std::string validUtf8(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The high bits of the first byte give the character's length: 0xC3 shifted right by 5 is
        // 0x6, so two bytes. A byte that cannot start a character gets size 1 and then fails the
        // validity test.
        const std::size_t size = lead < 0x80         ? 1
                                 : lead >> 5 == 0x6  ? 2
                                 : lead >> 4 == 0xE  ? 3
                                 : lead >> 3 == 0x1E ? 4
                                                     : 1;
        const std::string_view character = text.substr(i, size);
        // substr shortens at the end of the text, so a character cut off there fails the size
        // test.
        if (character.size() == size && host::utf8edit::isValid(character)) {
            out += character;
            i += size;
        } else {
            // Skips one byte, not size bytes, so that a good character after a broken one
            // survives: in 0xC3 0x41 the first byte is dropped and the "A" is kept.
            ++i;
        }
    }
    return out;
}

// Saturates instead of wrapping: a credit can only ever add.
int addMoney(int money, int amount) {
    // Compares by subtraction, because computing money + amount first could itself overflow, which
    // is undefined for int.
    if (amount > 0 && money > std::numeric_limits<int>::max() - amount) return std::numeric_limits<int>::max();
    return money + amount;
}

}  // namespace

GameSettings::GameSettings() : _currentWorldName(kDefaultWorldName) {}

int GameSettings::gameQuality() {
    // A missing key reads as 0 here, so this rewrites a stored -1 and nothing else. After the
    // rewrite the key exists, and the device's level below no longer applies.
    if (store().getInt(kQuality, 0) == -1) store().setInt(kQuality, 0);
    if (!store().hasKey(kQuality)) return store().getInt(kDeviceQualityKey, 0);
    return store().getInt(kQuality, 0);
}

void GameSettings::gameQuality(int value) { store().setInt(kQuality, value); }

std::string GameSettings::CurrentWorldName() {
    if (_currentWorldName.empty()) _currentWorldName = kDefaultWorldName;
    return _currentWorldName;
}

void GameSettings::CurrentWorldName(std::string value) { _currentWorldName = std::move(value); }

int GameSettings::currentTankIndexWithin(int count) {
    const int stored = currentTankIndex();
    // The inner max keeps the upper bound at 0 for an empty garage, as clamp needs low <= high.
    // With 5 tanks a stored 9 gives 4; the store keeps its 9.
    const int index = std::clamp(stored, 0, std::max(count - 1, 0));
    if (index != stored)
        warnOnce(kTankIndex, fmt::format("settings: stored tank index {} is outside the garage's {} tanks; {} is used",
                                         stored, count, index));
    return index;
}

int GameSettings::currentTankIndex() { return store().getInt(kTankIndex, 0); }

void GameSettings::currentTankIndex(int value) { store().setInt(kTankIndex, value); }

std::string GameSettings::nickname() {
    // Tested before the read below, because an empty result there makes this method store a new
    // name. This branch writes nothing to the store.
    if (store().unreadable(kNickname)) {
        // Generated once, so later calls in the run return the same name.
        if (unstoredNickname_.empty()) {
            unstoredNickname_ = generatedNickname();
            warnOnce(kNickname, "settings: the stored nickname cannot be read; it is kept, and " + unstoredNickname_ +
                                    " is used this run");
        }
        return unstoredNickname_;
    }
    const std::string stored = store().getString(kNickname, "");
    if (stored.empty()) {
        store().setString(kNickname, generatedNickname());
    } else if (!usableNickname(stored)) {
        // The field shows the stored name, so the file must hold one.
        std::string mended(trimmed(validUtf8(stored)));
        if (!usableNickname(mended)) mended = generatedNickname();
        host::log::warning("settings: the stored nickname is not a usable name; stored {} in its place", mended);
        store().setString(kNickname, mended);
    }
    return store().getString(kNickname, "");
}

void GameSettings::nickname(std::string_view value) {
    // Two characters, not bytes: "é" alone is one. Broken UTF-8 is not a name.
    const std::string_view name = trimmed(value);
    // Uses the same test as the getter, so a name accepted here is not mended on the next read.
    if (usableNickname(name)) store().setString(kNickname, name);
}

bool GameSettings::moneyReadable() {
    // A missing key counts as readable: a new player starts from defaultMoney and may buy.
    if (!store().hasKey(kMoney) || store().findInt(kMoney)) return true;
    warnOnce(kMoney,
             "settings: the stored money cannot be read as a number; it is kept as stored, and purchases and "
             "credits are refused this run so it is never overwritten");
    return false;
}

int GameSettings::money() {
    // Unreadable money is cached as defaultMoney too, so this number alone does not show that the
    // stored one was read. Code that writes money has to ask moneyReadable first.
    if (privateMoney == -1) privateMoney = moneyReadable() ? store().getInt(kMoney, defaultMoney) : defaultMoney;
    return privateMoney;
}

void GameSettings::money(int value) {
    // Returns before the cache is touched as well, so both store and cache stay as they were.
    if (!moneyReadable()) return;
    store().setInt(kMoney, value);
    privateMoney = value;
}

bool GameSettings::speedUnit() {
    _speedUnit = store().getInt(kSpeedMeter, 1) != 1;
    return _speedUnit;
}

void GameSettings::speedUnit(bool value) { store().setInt(kSpeedMeter, value ? 0 : 1); }

float GameSettings::sensitivity() { return store().getFloat(kSensitivity, defaultSencitivity); }

void GameSettings::sensitivity(float value) { store().setFloat(kSensitivity, value); }

int GameSettings::difficultyLevel() {
    const int stored = store().getInt(kDifficulty, kEasiest);
    // Clamps the returned value and its mirror, not the store: a stored 7 reads as 3 until the
    // setter writes a new level.
    _difficultyLevel = std::clamp(stored, kEasiest, kHardest);
    if (_difficultyLevel != stored)
        warnOnce(kDifficulty, fmt::format("settings: stored difficulty {} is outside {}..{}; {} is used", stored,
                                          kEasiest, kHardest, _difficultyLevel));
    return _difficultyLevel;
}

void GameSettings::difficultyLevel(int value) {
    const int level = std::clamp(value, kEasiest, kHardest);
    // Warns at each bad call, unlike the getter, which goes through warnOnce.
    if (level != value)
        host::log::warning("settings: difficulty {} is outside {}..{}; {} is stored", value, kEasiest, kHardest, level);
    store().setInt(kDifficulty, level);
}

float GameSettings::musicVolume() {
    // The exact comparison works because -1.0f is an assigned marker, not a computed value.
    if (privateMusicVolume == -1.0f) privateMusicVolume = store().getFloat(kMusicVolume, defaultMusicVolume);
    return privateMusicVolume;
}

void GameSettings::musicVolume(float value) {
    store().setFloat(kMusicVolume, value);
    privateMusicVolume = value;
}

float GameSettings::audioVolume() {
    if (privateAudioVolume == -1.0f) privateAudioVolume = store().getFloat(kAudioVolume, defaultAudioVolume);
    return privateAudioVolume;
}

void GameSettings::audioVolume(float value) {
    store().setFloat(kAudioVolume, value);
    privateAudioVolume = value;
}

bool GameSettings::musicStatus() {
    if (privateMusicStatus == -1) privateMusicStatus = store().getInt(kMusicStatus, flagValue(defaultMusicStatus));
    // Any stored number other than 1 reads as false.
    return privateMusicStatus == 1;
}

void GameSettings::musicStatus(bool value) {
    privateMusicStatus = flagValue(value);
    store().setInt(kMusicStatus, privateMusicStatus);
}

bool GameSettings::audioStatus() {
    if (privateAudioStatus == -1) privateAudioStatus = store().getInt(kAudioStatus, flagValue(defaultAudioStatus));
    return privateAudioStatus == 1;
}

void GameSettings::audioStatus(bool value) {
    privateAudioStatus = flagValue(value);
    store().setInt(kAudioStatus, privateAudioStatus);
}

// Writes the purchase key without taking money; buyTank is the path that charges.
void GameSettings::boughtNewTank(std::string_view tankName, int tankID) {
    const std::string key = purchaseKey(tankName, tankID);
    if (store().getInt(key, 0) != 0) return;
    store().setInt(key, 1);
}

bool GameSettings::buyTank(std::string_view tankName, int tankID, int price) {
    // moneyReadable comes before the price test, because money() would answer defaultMoney for an
    // unreadable amount and might pass it. Having exactly the price is enough: 1500 for a 1500
    // tank leaves 0.
    if (CheckIfPurchased(tankName, tankID) || !moneyReadable() || money() < price) return false;
    const int left = money() - price;
    // The key and the payment land together: a crash never leaves a tank owned and unpaid.
    host::PreferencesStore::Transaction purchase(store());
    purchase.setInt(purchaseKey(tankName, tankID), 1);
    purchase.setInt(kMoney, left);
    purchase.commit();
    // Set after the commit, so an exception on the way here leaves the cached amount unchanged.
    privateMoney = left;
    return true;
}

bool GameSettings::creditMoney(int amount) {
    if (!moneyReadable()) return false;
    // The sum stops at the int maximum; otherwise 1500 and 200 give 1700.
    const int total = addMoney(money(), amount);
    host::PreferencesStore::Transaction credit(store());
    credit.setInt(kMoney, total);
    // A battle history row goes here, so it lands with the money it credited:
    // credit.exec("INSERT INTO battle_history (world, earned) VALUES (?1, ?2)", {world, std::int64_t{amount}});
    credit.commit();
    privateMoney = total;
    return true;
}

std::string GameSettings::takeSavedDataNotice() {
    using Recovery = host::PreferencesStore::Recovery;
    const host::PreferencesStore& s = store();
    if (s.file().empty()) return {};  // a memory store (tests) has nothing to tell
    if (!repairTold_ && s.openReport().recovery != Recovery::None) {
        // Set before the switch, whose cases return straight away. The next call then goes on to
        // the conditions below.
        repairTold_ = true;
        switch (s.openReport().recovery) {
            case Recovery::Salvaged:
                return "Saved data was damaged and has been repaired.";
            case Recovery::SalvagedInPart:
                return "Saved data was damaged: everything readable was recovered.";
            case Recovery::WithBackup:
                return "Saved data was damaged: recovered, the rest from the last backup.";
            case Recovery::FromBackup:
                return "Saved data was damaged: restored from the last backup.";
            case Recovery::Lost:
                return "Saved data was damaged and could not be recovered.";
            // Ruled out by the condition above; it is listed so that the switch names this value
            // too.
            case Recovery::None:
                break;
        }
    }
    // One line is returned per call, so unreadable money hides the notice about saving for as long
    // as it lasts.
    if (!moneyReadable()) return "Saved money could not be read: it is kept safe, and buying is paused.";
    if (!s.persistent()) return "Progress cannot be saved on this device right now.";
    return {};
}

// The about text, a preferences key in the calls here, identifies the warning. A second message
// under the same key is dropped even if its wording differs.
void GameSettings::warnOnce(std::string_view about, const std::string& message) {
    if (std::find(warned_.begin(), warned_.end(), about) != warned_.end()) return;
    // Stores its own string, as the view passed in may not outlive the call.
    warned_.emplace_back(about);
    host::log::warning("{}", message);
}

bool GameSettings::CheckIfPurchased(std::string_view tankName, int tankID) {
    return store().getInt(purchaseKey(tankName, tankID), 0) == 1;
}

// Exposes the defaults alone to the asset; caches and run state stay out of it.
void GameSettings::reflect(host::Reflector<GameSettings>& r) {
    r.field("defaultMoney", &GameSettings::defaultMoney)
        .field("defaultSencitivity", &GameSettings::defaultSencitivity)
        .field("defaultMusicVolume", &GameSettings::defaultMusicVolume)
        .field("defaultAudioVolume", &GameSettings::defaultAudioVolume)
        .field("defaultMusicStatus", &GameSettings::defaultMusicStatus)
        .field("defaultAudioStatus", &GameSettings::defaultAudioStatus);
}

// The key is part of the saved format: if a tank's name or id changes, its earlier purchase is no
// longer found.
std::string GameSettings::purchaseKey(std::string_view tankName, int tankID) {
    std::string key(tankName);
    key += '_';
    key += std::to_string(tankID);
    return key;
}

}  // namespace Quorvan

#include "state/GameSettings.h"

#include "host/core/Random.h"
#include "host/platform/Preferences.h"
#include "host/ui/Utf8Edit.h"

namespace Quorvan {

namespace {

host::PreferencesStore& store() { return host::Preferences::instance(); }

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

int flagValue(bool flag) { return flag ? 1 : 0; }

}  // namespace

GameSettings::GameSettings() : _currentWorldName(kDefaultWorldName) {}

int GameSettings::gameQuality() {
    if (store().getInt(kQuality, 0) == -1) store().setInt(kQuality, 0);
    return store().getInt(kQuality, 0);
}

void GameSettings::gameQuality(int value) { store().setInt(kQuality, value); }

std::string GameSettings::CurrentWorldName() {
    if (_currentWorldName.empty()) _currentWorldName = kDefaultWorldName;
    return _currentWorldName;
}

void GameSettings::CurrentWorldName(std::string value) { _currentWorldName = std::move(value); }

int GameSettings::currentTankIndex() { return store().getInt(kTankIndex, 0); }

void GameSettings::currentTankIndex(int value) { store().setInt(kTankIndex, value); }

std::string GameSettings::nickname() {
    if (store().getString(kNickname, "").empty()) {
        const int number = host::Random::current().range(kNicknameMin, kNicknameEnd);
        store().setString(kNickname, "User" + std::to_string(number));
    }
    return store().getString(kNickname, "");
}

void GameSettings::nickname(std::string_view value) {
    // Two characters, not bytes: "é" alone is one. Broken UTF-8 is not a name.
    if (host::utf8edit::isValid(value) && host::utf8edit::length(value) >= 2) store().setString(kNickname, value);
}

int GameSettings::money() {
    if (privateMoney == -1) privateMoney = store().getInt(kMoney, defaultMoney);
    return privateMoney;
}

void GameSettings::money(int value) {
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
    _difficultyLevel = store().getInt(kDifficulty, 1);
    return _difficultyLevel;
}

void GameSettings::difficultyLevel(int value) { store().setInt(kDifficulty, value); }

float GameSettings::musicVolume() {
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

void GameSettings::boughtNewTank(std::string_view tankName, int tankID) {
    const std::string key = purchaseKey(tankName, tankID);
    if (store().getInt(key, 0) != 0) return;
    store().setInt(key, 1);
}

bool GameSettings::CheckIfPurchased(std::string_view tankName, int tankID) {
    return store().getInt(purchaseKey(tankName, tankID), 0) == 1;
}

void GameSettings::reflect(host::Reflector<GameSettings>& r) {
    r.field("defaultMoney", &GameSettings::defaultMoney)
        .field("defaultSencitivity", &GameSettings::defaultSencitivity)
        .field("defaultMusicVolume", &GameSettings::defaultMusicVolume)
        .field("defaultAudioVolume", &GameSettings::defaultAudioVolume)
        .field("defaultMusicStatus", &GameSettings::defaultMusicStatus)
        .field("defaultAudioStatus", &GameSettings::defaultAudioStatus);
}

std::string GameSettings::purchaseKey(std::string_view tankName, int tankID) {
    std::string key(tankName);
    key += '_';
    key += std::to_string(tankID);
    return key;
}

}  // namespace Quorvan

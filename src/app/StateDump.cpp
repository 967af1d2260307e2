/*
 * Builds JSON snapshots of the run's state, with one builder for each name that can be asked for.
 * References and other values that are not plain numbers or flags go through the reflection
 * layer's field writer, and per-world slots are turned into references first. The settings builder
 * starts from the serialized fields, then adds values it works out by hand from cache, preferences
 * store and default.
 */
#include "app/StateDump.h"

#include "battle/GameManager.h"
#include "host/audio/AudioSource.h"
#include "host/content/Reflect.h"
#include "host/core/Component.h"
#include "host/core/PerWorld.h"
#include "host/platform/Preferences.h"
#include "host/render/Camera.h"
#include "host/ui/Joystick.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/TankGame.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/TankPlayer.h"

namespace {

template <class V>
nlohmann::json value(const V& v) {
    return host::FieldWrite<V>::write(v);
}

// A static or run-wide slot as the current world's reference.
template <class T>
nlohmann::json value(const host::PerWorld<T>& v) {
    // The Ref picks the general overload above; passing v itself would call this one again without
    // end.
    return value(host::Ref<T>(v));
}

// Plain numbers and flags are stored as they are; the rest go through value(). The keys are
// written out by hand, so a field added to GameControl needs its own line here.
nlohmann::json gameControl() {
    const GameControl& g = GameControl::Instance();
    return {
        {"enemyCount", g.enemyCount},
        {"playerCount", g.playerCount},
        {"currentTeammatesCount", g.currentTeammatesCount},
        {"currentEnemyCount", g.currentEnemyCount},
        {"CurrentUIPage", value(GameControl::CurrentUIPage)},
        {"addBattleTimer", g.addBattleTimer},
        {"StartGetPlayer", g.StartGetPlayer},
        {"MoveJoystick", value(g.MoveJoystick)},
        {"AutoshootJoystick", value(g.AutoshootJoystick)},
        {"FpsCamera", value(g.FpsCamera)},
        {"gameStarted", g.gameStarted},
        {"autoshoot", g.autoshoot},
        {"autoNight", g.autoNight},
        {"_findEnemy", g._findEnemy},
        {"_enemyTargetDestroy", g._enemyTargetDestroy},
        {"currentGameTimerValue", g.currentGameTimerValue},
        {"target", value(g.target)},
        {"CurrentWeaponIndex", g.CurrentWeaponIndex},
        {"_crossPositionmove", value(g._crossPositionmove)},
        {"_tankPlayer", value(g._tankPlayer)},
        {"crosser", value(g.crosser)},
        {"TankCameraRotation", value(g.TankCameraRotation)},
        {"TankCannon", value(g.TankCannon)},
        {"DifficultyLevel", value(g.DifficultyLevel)},
        {"_musicList", value(g._musicList)},
        {"gamePause", g.gamePause},
        {"currentSelectionTank", value(g.currentSelectionTank)},
    };
}

nlohmann::json tankGame() {
    return {{"PlayerScore", TankGame::PlayerScore},
            {"EarnedMoney", TankGame::EarnedMoney},
            {"TankGameManager", value(TankGame::TankGameManager)}};
}

// The getters' reads (GameSettings.cpp) with their keys and defaults, side effects left out.
nlohmann::json gameSettings() {
    Quorvan::GameSettings* s = Quorvan::GameSettings::instance();
    // A missing asset still gives an object, so the caller can tell it from an unknown name, which
    // gives none.
    if (!s) return {{"error", "no GameSettings asset"}};
    const host::PreferencesStore& store = host::Preferences::instance();
    // -1 marks a cache that is not filled. With privateMoney at 250 the dump says 250 and the
    // store is not read; at -1 the store is asked for player_money, with defaultMoney as the
    // fallback.
    const auto cachedInt = [&](int cache, const char* key, int fallback) {
        return cache != -1 ? cache : store.getInt(key, fallback);
    };
    const auto cachedFloat = [&](float cache, const char* key, float fallback) {
        return cache != -1.0f ? cache : store.getFloat(key, fallback);
    };
    const int quality = store.getInt("Game_Quality", 0);
    const std::string nickname = store.getString("player_nickname", "");
    // The fields come first, so the values worked out below replace any field written under the
    // same key.
    nlohmann::json out = host::writeFields(host::fieldTable<Quorvan::GameSettings>(), s);
    out["money"] = cachedInt(s->privateMoney, "player_money", s->defaultMoney);
    out["gameQuality"] = quality == -1 ? 0 : quality;
    out["currentTankIndex"] = store.getInt("Current_tankIndex", 0);
    out["currentTankName"] = s->currentTankName();
    out["CurrentWorldName"] =
        s->_currentWorldName.empty() ? std::string(Quorvan::GameSettings::kDefaultWorldName) : s->_currentWorldName;
    out["nickname"] = nickname.empty() ? nlohmann::json(nullptr) : nlohmann::json(nickname);  // null: not made yet
    // True for any stored number but 1, so with nothing stored it is false.
    out["speedUnit"] = store.getInt("speedMeter", 1) != 1;
    out["sensitivity"] = value(store.getFloat("sensitivity", s->defaultSencitivity));
    out["difficultyLevel"] = store.getInt("difficulty", 1);
    out["musicVolume"] = value(cachedFloat(s->privateMusicVolume, "music_volume", s->defaultMusicVolume));
    out["audioVolume"] = value(cachedFloat(s->privateAudioVolume, "audio_volume", s->defaultAudioVolume));
    // The status is kept as a number, so the default flag is turned into 1 or 0 to serve as the
    // fallback, and just 1 reads as on.
    out["musicStatus"] = cachedInt(s->privateMusicStatus, "music_status", s->defaultMusicStatus ? 1 : 0) == 1;
    out["audioStatus"] = cachedInt(s->privateAudioStatus, "audio_status", s->defaultAudioStatus ? 1 : 0) == 1;
    return out;
}

}  // namespace

// Names must match exactly, case included.
std::optional<nlohmann::json> dumpRunState(std::string_view name) {
    if (name == "GameControl") return gameControl();
    if (name == "TankGame") return tankGame();
    if (name == "GameSettings") return gameSettings();
    return std::nullopt;
}

const host::SceneObject* playerTankObject() {
    const TankPlayer* tank = GameControl::Instance().tankPlayer();
    return tank ? tank->sceneObject() : nullptr;
}

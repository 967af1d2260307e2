#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/core/Math.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"
#include "host/core/SceneObject.h"
#include "state/GameDifficulty.h"

namespace host {
class AudioSource;
class Camera;
class Joystick;
}  // namespace host
class GarageTankParameters;
class TankPlayer;

// The run-wide battle state: what the menu chose, the player's tank and its parts, the live
// counts, the pause flag and the shown timer text. Created on first use and kept for the run;
// its scene references go stale with their scene and are tested before every use, and each reads
// as none in any world but the one it was set in.
class GameControl final {
public:
    static GameControl& Instance();
    // Gives the instance its first-use values again, at the same address (tests and the headless
    // runner start clean runs).
    static void resetInstance();

    int enemyCount = 5;             // chosen number of enemies
    int playerCount = 4;            // chosen number of teammates
    int currentTeammatesCount = 0;  // live teammates at the last count
    int currentEnemyCount = 0;      // live enemies at the last count
    static inline host::PerWorld<host::SceneObject> CurrentUIPage;
    int addBattleTimer = 0;                            // s bought, taken by the battle timer
    bool StartGetPlayer = false;                       // the chosen player tank has been placed
    host::PerWorld<host::Joystick> MoveJoystick;       // the floating joystick that drives
    host::PerWorld<host::Joystick> AutoshootJoystick;  // the fixed joystick
    host::PerWorld<host::Camera> FpsCamera;            // the player tank's sight camera
    bool gameStarted = false;
    bool autoshoot = false;
    bool autoNight = false;
    bool _findEnemy = true;
    bool _enemyTargetDestroy = false;
    std::string currentGameTimerValue;       // "MM:SS" as last shown; empty before the first tick
    host::PerWorld<host::Transform> target;  // the auto sight's target
    int CurrentWeaponIndex = 0;
    host::Vec3 _crossPositionmove{0};
    host::PerWorld<TankPlayer> _tankPlayer;
    host::PerWorld<host::SceneObject> crosser;
    host::PerWorld<host::Transform> TankCameraRotation;  // the player tank's turret
    host::PerWorld<host::SceneObject> TankCannon;        // the player tank's main gun
    Quorvan::GameDifficulty DifficultyLevel = Quorvan::GameDifficulty::Easy;
    std::vector<host::Ref<host::AudioSource>> _musicList;  // empty: none
    bool gamePause = false;
    host::PerWorld<GarageTankParameters> currentSelectionTank;

    // Always true while autoshoot is on (and then stays true).
    bool findEnemy();
    void findEnemy(bool value) { _findEnemy = value; }
    bool AutoNight() const { return autoNight; }
    // Night mode on both spawners; nothing at all without the battle's enemy spawner.
    void AutoNight(bool value);
    int EnemyCount() const { return enemyCount; }
    void EnemyCount(int value) { enemyCount = value; }
    bool EnemyTargetDestroy() const { return _enemyTargetDestroy; }
    void EnemyTargetDestroy(bool value) { _enemyTargetDestroy = value; }
    TankPlayer* tankPlayer() const;
    void tankPlayer(TankPlayer* value);
    const std::vector<host::Ref<host::AudioSource>>& MusicList() const { return _musicList; }
    void MusicList(std::vector<host::Ref<host::AudioSource>> value) { _musicList = std::move(value); }
    TankPlayer* returnPlayer() const { return tankPlayer(); }

    // The text as a decimal number; 0 or a non-number keeps the count.
    void setEnemyCount(std::string_view enemyCountTxt);
    // The text's number minus the difficulty's value; 0 or a non-number keeps the count.
    void setPlayerCount(std::string_view playerCountTxt);
    // Ends once the player's tank exists (at once if it already does).
    host::Routine WaitTankPlayer();
    void InvertGamobjectActive(bool activate);
    void InvertGamobjectActive(host::SceneObject& page);
};

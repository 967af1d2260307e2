/*
 * Keeps the shared battle state in a function-local slot that Instance fills on first use. The
 * menu's texts become unit counts here, the night choice is passed on to the current world's
 * NightMode, and routines can wait until a player tank is set.
 */
#include "state/GameControl.h"

#include <memory>

#include "host/core/NumberText.h"
#include "host/core/World.h"
#include "state/NightMode.h"
#include "tanks/TankPlayer.h"

namespace {
std::unique_ptr<GameControl>& slot() {
    static std::unique_ptr<GameControl> instance;
    return instance;
}
}  // namespace

GameControl& GameControl::Instance() {
    if (!slot()) slot() = std::make_unique<GameControl>();
    return *slot();
}

void GameControl::resetInstance() {
    // In place: routines and callers keep the object by reference across frames.
    if (slot())
        *slot() = GameControl{};
    else
        slot() = std::make_unique<GameControl>();
    // The page handle is static, so assigning a fresh GameControl above leaves it untouched.
    CurrentUIPage.clear();
}

bool GameControl::findEnemy() {
    if (autoshoot) {
        _findEnemy = true;
        return true;
    }
    return _findEnemy;
}

void GameControl::AutoNight(bool value) {
    autoNight = value;
    // This flag belongs to one world and drops at a scene load, while autoNight keeps the choice.
    NightMode::of(host::World::current()).night = value;
}

TankPlayer* GameControl::tankPlayer() const { return _tankPlayer.get(); }

void GameControl::tankPlayer(TankPlayer* value) { _tankPlayer = value; }

void GameControl::setEnemyCount(std::string_view enemyCountTxt) {
    const auto parsed = host::text::parseInt(enemyCountTxt);
    if (!parsed || *parsed == 0) return;
    enemyCount = *parsed;
}

void GameControl::setPlayerCount(std::string_view playerCountTxt) {
    const auto parsed = host::text::parseInt(playerCountTxt);
    if (!parsed || *parsed == 0) return;
    // The text "8" on Hard, whose value is 3, gives 5 teammates.
    playerCount = *parsed - static_cast<int>(DifficultyLevel);
}

host::Routine GameControl::WaitTankPlayer() {
    while (!Instance()._tankPlayer) co_await host::NextFrame{};
}

void GameControl::InvertGamobjectActive(bool activate) {
    if (CurrentUIPage) CurrentUIPage->setActive(activate);
}

void GameControl::InvertGamobjectActive(host::SceneObject& page) { page.setActive(!page.activeSelf()); }

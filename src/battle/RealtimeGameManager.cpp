#include "battle/RealtimeGameManager.h"

#include "ai/Spawner.h"
#include "host/core/World.h"
#include "hud/MouseLock.h"
#include "state/GameControl.h"

RealtimeGameManager& RealtimeGameManager::Instance() {
    if (!instance_) instance_ = &host::World::current().createBare<RealtimeGameManager>();
    return *instance_;
}

Spawner* RealtimeGameManager::EnemySpawner() const { return enemySpawner.get(); }

Spawner* RealtimeGameManager::TeamMatesSpawner() const { return teamMatesSpawner.get(); }

void RealtimeGameManager::OnStart() {
    instance_ = this;
    host::Time::setTimeScale(1);
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
    GameControl::Instance().gameStarted = true;
}

void RealtimeGameManager::OnDestroy() {
    if (instance_ == this) instance_.reset();
}

void RealtimeGameManager::reflect(host::Reflector<RealtimeGameManager>& r) {
    r.field("enemySpawner", &RealtimeGameManager::enemySpawner)
        .field("teamMatesSpawner", &RealtimeGameManager::teamMatesSpawner);
}

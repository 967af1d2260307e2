/*
 * Waits for the player's tank in a routine started on creation, keeps a reference to it, and
 * answers hit, range and visibility questions from that reference. The queries about the tank go
 * through playerTank(), so each still has an answer without one: hidden, not the player's hit, no
 * enemies, the fallback radar range. Listening for hits follows enable and disable, not the
 * binding, so a report that comes before the tank is bound counts as neither by nor on the player.
 */
#include "hud/PlayerTankWidget.h"

#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/ui/Canvas.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/DamageEvents.h"
#include "weapons/DamageManager.h"
#include "weapons/RadarSystem.h"

void PlayerTankWidget::OnCreate() {
    canvas_ = getComponentInParent<host::Canvas>(true);
    startRoutine(WaitPlayer());
}

void PlayerTankWidget::OnEnable() { ZelkWeaponSystem::DamageEvents::add(*this); }

void PlayerTankWidget::OnDisable() { ZelkWeaponSystem::DamageEvents::remove(*this); }

host::Routine PlayerTankWidget::WaitPlayer() {
    const auto bound = [] {
        const TankPlayer* player = GameControl::Instance().tankPlayer();
        return player && player->sceneObject() && player->tank ? player->tank.get() : nullptr;
    };
    while (!bound()) co_await host::NextFrame{};
    // No suspension lies between the last check and this call, so it gives the same non-null tank
    // that ended the loop.
    tank_ = bound();
    OnPlayerBound(*tank_);
}

// Also null while the tank or a parent of it is inactive; tank_ itself is kept, so the tank is
// found again once reactivated.
Tank* PlayerTankWidget::playerTank() const {
    return tank_ && tank_->sceneObject() && tank_->sceneObject()->activeInHierarchy() ? tank_.get() : nullptr;
}

host::SceneObject* PlayerTankWidget::playerRoot() const {
    const Tank* tank = playerTank();
    return tank ? &tank->sceneObject()->root() : nullptr;
}

bool PlayerTankWidget::hiddenNow() const { return GameControl::Instance().gamePause || !playerTank(); }

float PlayerTankWidget::unitPx() const { return canvas_ ? canvas_->scaleFactor() : 1.0f; }

host::Camera* PlayerTankWidget::viewCamera() {
    if (host::Camera* main = host::Camera::main()) return main;
    return host::Camera::current();
}

// Roots are compared, so an attacker that is only a part of the player's tank still counts.
bool PlayerTankWidget::byPlayer(const ZelkWeaponSystem::DamageReport& report) const {
    const host::SceneObject* root = playerRoot();
    return root && report.attacker && &report.attacker->root() == root && !onPlayer(report);
}

// Identity of the DamageManager decides, not the root: a hit on another one under the same root is
// not a hit on the player.
bool PlayerTankWidget::onPlayer(const ZelkWeaponSystem::DamageReport& report) const {
    const Tank* tank = playerTank();
    return tank && report.victim && report.victim.get() == static_cast<const ZelkWeaponSystem::DamageManager*>(tank);
}

std::vector<host::SceneObject*> PlayerTankWidget::enemiesWithin(float range) const {
    std::vector<host::SceneObject*> found;
    const Tank* tank = playerTank();
    if (!tank) return found;
    const host::Vec3 here = tank->transform()->position();
    for (host::SceneObject* enemy : sceneObject()->world().findAllWithTag("Enemy")) {
        if (!enemy->activeInHierarchy()) continue;
        // An enemy without a DamageManager cannot be told dead and stays a candidate.
        if (const auto* health = enemy->getComponent<ZelkWeaponSystem::DamageManager>(); health && health->isDead())
            continue;
        // Straight-line distance, height included; an enemy exactly at range is still in.
        if (host::math::distance(enemy->transform().position(), here) <= range) found.push_back(enemy);
    }
    return found;
}

float PlayerTankWidget::radarRange() const {
    const Tank* tank = playerTank();
    const RadarSystem* radar = tank ? tank->getComponent<RadarSystem>() : nullptr;
    return radar ? radar->rangeNow() : kRadarFallback;
}

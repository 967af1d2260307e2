/*
 * Turns a bare model into a player, teammate or enemy tank by adding components to the referenced
 * object once, at start. Every role gets the common set from addTankSet; the player's role adds
 * its own components before it.
 */
#include "tanks/NewTankAdaptation.h"

#include "control/TankAutoSight.h"
#include "host/audio/AudioSource.h"
#include "host/physics/BoxCollider.h"
#include "host/physics/RigidBody.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"

void NewTankAdaptation::OnStart() {
    if (!tank) return;
    // Player wins when several flags are set. Enemy and Teammates lead to the same set, and with
    // no flag nothing is added.
    if (Player) {
        tank->addComponent<TankPlayer>();
        tank->addComponent<host::AudioSource>();
        tank->addComponent<TankAutoSight>();
        addTankSet(*tank);
    } else if (Teammates || Enemy) {
        addTankSet(*tank);
    }
}

void NewTankAdaptation::addTankSet(host::SceneObject& target) {
    target.addComponent<host::RigidBody>();
    target.addComponent<host::BoxCollider>();
    target.addComponent<Tank>();
    target.addComponent<ZelkWeaponSystem::WeaponController>();
    target.addComponent<host::AudioSource>();
}

void NewTankAdaptation::reflect(host::Reflector<NewTankAdaptation>& r) {
    r.field("Player", &NewTankAdaptation::Player)
        .field("Enemy", &NewTankAdaptation::Enemy)
        .field("Teammates", &NewTankAdaptation::Teammates)
        .field("tank", &NewTankAdaptation::tank);
}

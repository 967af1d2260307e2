#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/DamageListener.h"

namespace host {
class Camera;
class Canvas;
}  // namespace host
class Tank;

// Base of the combat feedback widgets: waits for the player's tank with a routine, binds it once,
// hears every hit while enabled, and offers what drawing over the battle view needs (the camera
// the player looks through, the canvas's pixels per unit, whether the battle is frozen).
class PlayerTankWidget : public host::Behaviour, public ZelkWeaponSystem::DamageListener {
public:
    // On creation: starts waiting for the player's tank.
    void OnCreate() override;
    // While enabled: hears hits.
    void OnEnable() override;
    void OnDisable() override;
    void OnDamage(const ZelkWeaponSystem::DamageReport& /*report*/) override {}

    // The bound player's tank; null before it exists and once it is destroyed.
    Tank* playerTank() const;
    // The player tank's root object (the owner its shots carry), or null.
    host::SceneObject* playerRoot() const;

protected:
    // Called once, when the player's tank is bound.
    virtual void OnPlayerBound(Tank& /*tank*/) {}
    // True while nothing of the battle should be drawn: paused, ended or no player.
    bool hiddenNow() const;
    // Px per canvas unit of the canvas this widget sits on (1 without one).
    float unitPx() const;
    // The camera the player looks through: the main camera, else the one rendering (sight).
    static host::Camera* viewCamera();
    // A shot of the player's that struck something other than the player's own tank.
    bool byPlayer(const ZelkWeaponSystem::DamageReport& report) const;
    // A hit the player's tank took.
    bool onPlayer(const ZelkWeaponSystem::DamageReport& report) const;
    // The live enemy tanks (not wrecks, not parked in a pool) within range m of the player's tank.
    std::vector<host::SceneObject*> enemiesWithin(float range) const;
    // m the player's radar covers, or kRadarFallback without a radar.
    float radarRange() const;
    static constexpr float kRadarFallback = 300.0f;  // m, about a battlefield's side

private:
    host::Routine WaitPlayer();
    host::Ref<Tank> tank_;
    host::Ref<host::Canvas> canvas_;
};

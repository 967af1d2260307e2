/*
 * Drives a tank by moving its transform directly, aims its turret and gun, and rights it after a
 * tip. OnCreate finds the parts and OnStart samples the built turret angles, so driving and aiming
 * rely on both having run. Move and MoveTo save positionTemp, move the tank, pass input to the
 * tracks and end in motorSound, which reads the distance covered. OnUpdate watches the tilt and
 * starts the recovery routine, with isStoped as the lock between them.
 */
#include "tanks/Tank.h"

#include <cmath>

#include "host/audio/AudioSource.h"
#include "host/core/Clock.h"
#include "host/core/Transform.h"
#include "host/physics/RigidBody.h"
#include "host/render/Material.h"
#include "host/render/RenderReflect.h"
#include "host/render/Renderer.h"
#include "state/GameControl.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/TankTrackAnimation.h"
#include "weapons/WeaponController.h"

namespace {
constexpr float kFlipCoolDown = 10.0f;  // s of game time between two flip recoveries
constexpr float kGunAimCone = 3.0f;     // deg the turret must be within before the gun follows
}  // namespace

// The dot product is the cosine of the tilt, so the default FlipRatio of 0.7 accepts up to about
// 45 degrees.
bool Tank::upright() const { return host::math::dot(transform()->up(), host::math::kUp) >= FlipRatio; }

void Tank::Move(host::Vec2 moveVector) {
    if (!upright()) return;
    const float dt = host::Time::deltaTime();
    host::Transform& self = *transform();
    // Must be saved before the position changes, since motorSound measures the step from here.
    positionTemp = self.position();
    // Turning comes first, so the drive on the next line follows the new heading. Full stick at
    // TurnSpeed 20 turns 0.4 degrees in a 0.02 s frame.
    self.rotate(host::math::kUp, moveVector.x * TurnSpeed * dt, host::Space::Self);
    self.setPosition(self.position() + self.forward() * (moveVector.y * TankSpeed * dt));
    if (track) {
        // Driving overrides the turn: x = 0.3 with y = 1 gives -1, and with y = -1 gives 1. The
        // stick's x passes through only when y is 0.
        float trackInput = moveVector.x;
        if (moveVector.y < 0) trackInput = 1;
        if (moveVector.y > 0) trackInput = -1;
        // Cleared on each step so that an earlier hard turn does not linger. At x = 0.5 it stays
        // empty and both belts run the same way.
        tankTrackDirection.reset();
        if (moveVector.x > 0.7f) tankTrackDirection = true;
        if (moveVector.x < -0.7f) tankTrackDirection = false;
        track->MoveTrack({host::math::clamp(trackInput, -1.0f, 1.0f), 0}, tankTrackDirection);
    }
    motorSound();
}

void Tank::MoveTo(const host::Component& navigator) {
    if (!upright() || !navigator.transform()) return;
    host::Transform& self = *transform();
    const host::Vec3 own = self.eulerAngles();
    const host::Vec3 heading = navigator.transform()->eulerAngles();
    // Only the yaw comes from the navigator; the tank keeps its own pitch and roll.
    const host::Quat aim = host::math::euler(own.x, heading.y, own.z);
    const float dt = host::Time::deltaTime();
    // TurnSpeed acts as a blend factor here, not as degrees per second: 20 * 0.1 * 0.02 s covers
    // 0.04 of the way to the heading.
    self.setRotation(host::math::lerp(self.rotation(), aim, host::math::clamp01(TurnSpeed * 0.1f * dt)));
    positionTemp = self.position();
    self.setPosition(self.position() + self.forward() * (TankSpeed * dt));
    if (track) track->MoveTrack({0, 1}, tankTrackDirection);
    motorSound();
}

void Tank::Aim(host::Vec3 target) {
    float angle = 0;
    const float dt = host::Time::deltaTime();
    if (Turret) {
        host::Transform& turret = *Turret;
        // The rotation set below is local, so the target is first brought into the parent's space.
        // A turret without a parent takes the world point as it is.
        host::Vec3 local = turret.parent() ? turret.parent()->inverseTransformPoint(target) : target;
        local -= turret.localPosition();
        const float yaw = host::math::eulerAngles(host::math::lookRotation(local)).y;
        host::Vec3 euler;
        for (int k = 0; k < 3; ++k) {
            // A weight of 1 takes the yaw and 0 keeps the built angle: the default axis (0, 1, 0)
            // with yaw 30 gives (built x, 30, built z).
            euler[k] = TurretBaseAxis[k] * yaw + (1 - TurretBaseAxis[k]) * turrentEulerAngle[k];
        }
        const host::Quat aim = host::math::euler(euler);
        const host::Quat next =
            host::math::lerp(turret.localRotation(), aim, host::math::clamp01(TurretSpeed * dt * 0.1f));
        turret.setLocalRotation(next);
        // Measured after this frame's turn, so the gun can follow in the frame that brings the
        // turret into the cone. Without a turret the angle stays 0 and the gun may follow at once.
        angle = host::math::angle(next, aim);
    }
    if (angle < kGunAimCone && MainGun) {
        host::Transform& gun = MainGun->transform();
        const float t = host::math::clamp(TurretSpeed * dt, 0.0f, 1.0f);
        gun.lookAt(target + (gun.position() - target) * t, host::math::kUp);
    }
    AimingAngle = angle;
}

void Tank::Aim(host::Vec2 aimVector) {
    if (!Turret) return;
    const host::Vec3 e = Turret->localEulerAngles();
    // A drag of 1 at TurretSpeed 20 puts the goal 4 degrees ahead, and a 0.02 s frame covers a
    // fifth of that, 0.8 degrees. The zeros draw the local x and z angles toward 0 as well.
    const host::Vec3 goal{0, e.y + aimVector.x * TurretSpeed * 0.2f, 0};
    Turret->setLocalEulerAngles(e + (goal - e) * host::math::clamp(host::Time::deltaTime() * 10, 0.0f, 1.0f));
}

void Tank::FireWeapon() {
    if (weapon) weapon->LaunchWeapon();
}

void Tank::FireWeapon(int index) {
    if (weapon) weapon->LaunchWeapon(index);
}

void Tank::SwitchWeapon() {
    if (weapon) weapon->SwitchWeapon();
}

void Tank::setNightModeMaterials() {
    // The index below is 0 or 1, so both materials have to be present.
    if (nightModeMaterial.size() < 2) return;
    const auto& material = nightModeMaterial[GameControl::Instance().autoNight ? 1 : 0];
    for (const auto& object : nightmodeObjects) {
        if (!object) continue;
        if (auto* renderer = object->getComponent<host::Renderer>()) renderer->setSharedMaterial(material);
    }
}

host::Routine Tank::waitSeconds() {
    if (rb) rb->setVelocity(host::Vec3{0});
    // Identity clears the heading along with the tilt.
    transform()->setRotation(host::math::identity());
    co_await host::WaitSeconds{kFlipCoolDown};
    // Until this line OnUpdate cannot start another recovery, even if the tank tips over again
    // during the wait.
    isStoped = true;
}

void Tank::motorSound() {
    if (!audioSource) return;
    const float moved = host::math::distance(transform()->position(), positionTemp);
    // The pitch depends on distance per step: 0.01 m or less gives 1, 0.02 m or more gives 2.
    audioSource->setPitch(host::math::clamp(moved * 100, 1.0f, 2.0f));
    audioSource->setSpatialBlend(1);
}

void Tank::OnCreate() {
    // A tankId outside the catalogue leaves the health, price and speed at the values they already
    // had.
    GarageTankParameters::instance().GetParametersWithID(tankId, HP, tankPrice, TankSpeed);
    rb = getComponent<host::RigidBody>();
    // The turret is derived from the gun, so TankModelParts has to set MainGun before this step.
    if (MainGun) Turret = MainGun->transform().parent();
    track = getComponentInChildren<TankTrackAnimation>();
    audioSource = getComponent<host::AudioSource>();
    weapon = getComponentInChildren<ZelkWeaponSystem::WeaponController>();
    DamageManager::OnCreate();
}

void Tank::OnStart() {
    // Sampled before aiming turns the turret; Aim holds the axes that take no yaw at these angles.
    if (Turret) turrentEulerAngle = Turret->localEulerAngles();
    // Looked up again to pick up a body added since creation.
    rb = getComponent<host::RigidBody>();
    DamageManager::OnStart();
    if (auto* controller = getComponent<ZelkWeaponSystem::WeaponController>()) controller->SwitchCrossairCamera();
}

void Tank::OnUpdate() {
    if (!upright() && isStoped) {
        // Cleared before the routine starts, so a tank that stays tipped does not start one every
        // frame.
        isStoped = false;
        startRoutine(waitSeconds());
    }
}

void Tank::reflect(host::Reflector<Tank>& r) {
    r.base<ZelkWeaponSystem::DamageManager>()
        .field("tankId", &Tank::tankId)
        .field("nightModeMaterial", &Tank::nightModeMaterial)
        .field("nightmodeObjects", &Tank::nightmodeObjects)
        .field("MainGun", &Tank::MainGun)
        .field("TurretBaseAxis", &Tank::TurretBaseAxis)
        .field("TurretSpeed", &Tank::TurretSpeed)
        .field("TankSpeed", &Tank::TankSpeed)
        .field("TurnSpeed", &Tank::TurnSpeed)
        .field("FlipRatio", &Tank::FlipRatio)
        .field("playerMoveForward", &Tank::playerMoveForward)
        .field("playerMoveBack", &Tank::playerMoveBack);
}

#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "weapons/DamageManager.h"

namespace host {
class AudioSource;
class Material;
class RigidBody;
class Transform;
}  // namespace host
namespace ZelkWeaponSystem {
class WeaponController;
}
class TankTrackAnimation;

// Makes a scene object a tank, the player's or a computer's: driving, flip recovery, turret and
// gun aiming, firing. Health, price and death come from DamageManager. Only the caller differs:
// the player's controls call Move and the drag Aim, the computer driver MoveTo and the point Aim.
class Tank : public ZelkWeaponSystem::DamageManager {
public:
    int tankId = 0;                                                  // catalogue id (4 and 6..10 are catalogued)
    std::vector<std::shared_ptr<host::Material>> nightModeMaterial;  // [0] day, [1] night
    std::vector<host::Ref<host::SceneObject>> nightmodeObjects;      // renderers that take them
    host::Ref<host::Transform> Turret;                               // the gun's parent
    host::Ref<host::SceneObject> MainGun;
    host::Vec3 TurretBaseAxis{0, 1, 0};  // which local Euler axis of the turret takes the yaw
    float TurretSpeed = 20;              // turret and gun turning rate factor
    float TankSpeed = 5;                 // m/s; the catalogue's value on creation
    float TurnSpeed = 20;                // deg/s at full stick
    float FlipRatio = 0.7f;              // minimum dot(up, world up) for upright
    host::Vec3 turrentEulerAngle{0};     // the turret's local Euler angles as built
    host::Ref<TankTrackAnimation> track;
    std::optional<bool> tankTrackDirection;    // true hard right, false hard left, none straight
    host::Ref<host::AudioSource> audioSource;  // motor sound, or none
    host::Vec3 positionTemp{0};                // world position at the start of the last step
    host::Ref<ZelkWeaponSystem::WeaponController> weapon;
    float AimingAngle = 0;  // deg still left between turret and aim after the last point Aim
    host::Ref<host::RigidBody> rb;
    bool playerMoveForward = true;  // false while the front trigger touches a world element
    bool playerMoveBack = true;     // false while the rear trigger touches a world element
    bool isStoped = true;           // a flip recovery may start

    // x turns, y drives (each about -1..1); ignored while tipped.
    void Move(host::Vec2 moveVector);
    // Takes the navigator's heading and drives full forward; ignored while tipped. The navigator
    // is the driver's NavigatorInstance (any component on the navigator object).
    void MoveTo(const host::Component& navigator);
    // Turns the turret toward a world point, and the gun once the turret is within 3 degrees.
    void Aim(host::Vec3 target);
    // Turns the turret by the drag vector's x.
    void Aim(host::Vec2 aimVector);
    void FireWeapon();
    void FireWeapon(int index);
    void SwitchWeapon();
    // Day or night material on every night-mode object, by the battle state's night flag.
    void setNightModeMaterials();
    // Flip recovery: upright at once, then 10 s before the next one may start.
    host::Routine waitSeconds();
    bool upright() const;

    static void reflect(host::Reflector<Tank>& r);

    // On creation: catalogue values, part look-ups, then the health's own creation step.
    void OnCreate() override;
    // Before the first frame: built turret angles, the health's start step, crosshair camera.
    void OnStart() override;
    // Every frame: flip recovery.
    void OnUpdate() override;

private:
    void motorSound();
};

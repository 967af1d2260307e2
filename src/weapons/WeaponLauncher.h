#pragma once

#include <memory>
#include <vector>

#include "host/audio/AudioClip.h"
#include "host/content/Reflect.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/physics/RaycastHit.h"
#include "weapons/SpawnTemplate.h"
#include "weapons/WeaponBase.h"

namespace host {
class AudioSource;
class Camera;
class Texture;
class Transform;
}  // namespace host

namespace ZelkWeaponSystem {

// One gun: fire rate, magazine and reload, lock-on in a forward cone, and per shot the muzzle
// flash, projectiles with spread from the shared pool, a shell case, the gun sound and a camera
// shake. Draws its crosshair in the immediate-mode pass.
class WeaponLauncher final : public WeaponBase {
public:
    bool OnActive = false;                                 // per-frame work and crosshair run only while true
    bool Seeker = false;                                   // looks for a lock-on target
    float AimDirection = 0.8f;                             // minimum cosine to a target for lock-on
    std::vector<host::Ref<host::Transform>> MissileOuter;  // muzzle points, used in turn
    SpawnTemplate Missile;                                 // the projectile
    float FireRate = 0.1f;                                 // s
    float Spread = 1.0f;                                   // hundredths of a unit per axis
    float ForceShoot = 8000.0f;                            // acceleration pushed into a projectile's body
    int NumBullet = 1;                                     // projectiles per shot
    int Ammo = 10;                                         // shots left in the magazine
    int AmmoMax = 10;
    bool InfinityAmmo = false;
    float ReloadTime = 1.0f;  // s
    bool ShowCrosshair = true;
    std::shared_ptr<host::Texture> CrosshairTexture;
    float DistanceLock = 200.0f;  // m
    float TimeToLock = 2.0f;      // s after an unlock or a reload start before a new lock
    SpawnTemplate Shell;
    float ShellLifeTime = 4.0f;  // s
    std::vector<host::Ref<host::Transform>> ShellOuter;
    int ShellOutForce = 300;  // N
    SpawnTemplate Muzzle;
    float MuzzleLifeTime = 2.0f;  // s
    host::Vec3 ShakeForce{0, 1, 0};
    std::vector<host::Ref<host::AudioClip>> SoundGun;
    host::Ref<host::AudioClip> SoundReloading;
    host::Ref<host::AudioClip> SoundReloaded;

    // Run-time state.
    float timetolockcount = 0;            // game time of the last unlock or reload start
    float nextFireTime = 0;               // fire-rate reference time
    host::Ref<host::SceneObject> target;  // lock-on target, or none
    host::Vec3 torqueTemp{0};
    float reloadTimeTemp = 0;  // game time the current reload started
    host::Ref<host::AudioSource> audioSource;
    bool Reloading = false;
    float ReloadingProcess = 0;          // remaining fraction of the reload: 1 at its start, 0 at its end
    host::Vec2 crosshairTextureSize{0};  // px
    host::Ref<host::Camera> cameraMain;
    host::Ref<host::Transform> thisTransform;
    host::Ref<host::Camera> CurrentCamera;
    host::Vec3 crosshairPos{0};
    host::Color crossHairColor{0, 0, 0, 0};
    host::RaycastHit hit;
    host::Vec2 firstTransform{0};  // smoothed crosshair corner, GUI px
    host::Vec3 screenPosAim{0};
    host::Vec2 texturePosition{0};  // crosshair corner the smoothing heads for
    int currentOuter = 0;
    bool IsCurrent = true;  // the controller's current weapon: only it draws its crosshair

    // One shot; refused silently without ammunition or before the fire-rate wait has passed.
    void Shoot();
    void Unlock();

    // Where the gun's line meets the first thing in the projectile's reach (or the reach's end):
    // what the crosshair marks. Worked out in the GUI pass.
    host::Vec3 aimPoint() const { return aimPoint_; }
    bool aimInRange() const { return aimInRange_; }
    // The crosshair's centre as drawn this pass, GUI px (y down); false before it was first placed
    // or while it is hidden (sight view, paused, not the current weapon).
    bool crosshairCentre(host::Vec2& centre) const;
    // m a projectile of this launcher flies before it is spent (its ray's range or speed x life).
    float reach();

    static void reflect(host::Reflector<WeaponLauncher>& r);

    // On creation: caches, default owner (the hierarchy's root), an audio source.
    void OnCreate() override;
    // Every frame: spin, lock-on, reload.
    void OnUpdate() override;
    // Immediate-mode pass: the crosshair.
    void OnGui() override;

private:
    // Asks the chase camera to shake by ShakeForce x 3 from the launcher's position.
    void shakeCamera();
    // The crosshair's size from the screen height, as on creation.
    void updateCrosshairSize();
    // The gun's line from the muzzle to the first solid thing that is not this tank or a shot.
    void traceAim();
    host::Transform& muzzle() const;
    bool onPlayersTank() const;

    host::Vec3 aimPoint_{0};
    bool aimInRange_ = false;
    bool placed_ = false;  // the crosshair has a position: it starts there, never from a corner
    bool drawn_ = false;   // drawn in the last GUI pass
    host::Vec2 drawnSize_{0};
    float reach_ = -1;  // m, worked out once
};

}  // namespace ZelkWeaponSystem

// Notes
// - The crosshair sits centred on the point the gun's line meets, from its first frame, and
//   follows it at kCrosshairFollow per second (not a fixed share per pass, which glided in
//   over seconds). Beyond the projectile's reach it turns grey and shrinks: a shot there falls
//   short. In the sight view the scope is the one reticle and the crosshair is not drawn.
// - A shot is allowed once game time exceeds the previous shot's time plus twice FireRate (the
//   reference time moves on by FireRate after each shot): FireRate 0.1 fires every 0.2 s.

#include "weapons/WeaponLauncher.h"

#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/core/Transform.h"
#include "host/render/Camera.h"
#include "host/render/RenderReflect.h"
#include "host/render/Texture.h"

namespace ZelkWeaponSystem {

void WeaponLauncher::Shoot() {}

void WeaponLauncher::Unlock() { target.reset(); }

void WeaponLauncher::OnCreate() { thisTransform = transform(); }

void WeaponLauncher::OnUpdate() {}

void WeaponLauncher::OnGui() {}

void WeaponLauncher::reflect(host::Reflector<WeaponLauncher>& r) {
    r.base<WeaponBase>()
        .field("OnActive", &WeaponLauncher::OnActive)
        .field("Seeker", &WeaponLauncher::Seeker)
        .field("AimDirection", &WeaponLauncher::AimDirection)
        .field("MissileOuter", &WeaponLauncher::MissileOuter)
        .field("Missile", &WeaponLauncher::Missile)
        .field("FireRate", &WeaponLauncher::FireRate)
        .field("Spread", &WeaponLauncher::Spread)
        .field("ForceShoot", &WeaponLauncher::ForceShoot)
        .field("NumBullet", &WeaponLauncher::NumBullet)
        .field("Ammo", &WeaponLauncher::Ammo)
        .field("AmmoMax", &WeaponLauncher::AmmoMax)
        .field("InfinityAmmo", &WeaponLauncher::InfinityAmmo)
        .field("ReloadTime", &WeaponLauncher::ReloadTime)
        .field("ShowCrosshair", &WeaponLauncher::ShowCrosshair)
        .field("CrosshairTexture", &WeaponLauncher::CrosshairTexture)
        .field("DistanceLock", &WeaponLauncher::DistanceLock)
        .field("TimeToLock", &WeaponLauncher::TimeToLock)
        .field("Shell", &WeaponLauncher::Shell)
        .field("ShellLifeTime", &WeaponLauncher::ShellLifeTime)
        .field("ShellOuter", &WeaponLauncher::ShellOuter)
        .field("ShellOutForce", &WeaponLauncher::ShellOutForce)
        .field("Muzzle", &WeaponLauncher::Muzzle)
        .field("MuzzleLifeTime", &WeaponLauncher::MuzzleLifeTime)
        .field("ShakeForce", &WeaponLauncher::ShakeForce)
        .field("SoundGun", &WeaponLauncher::SoundGun)
        .field("SoundReloading", &WeaponLauncher::SoundReloading)
        .field("SoundReloaded", &WeaponLauncher::SoundReloaded);
}

}  // namespace ZelkWeaponSystem

/*
 * Runs one gun from trigger to reload, and works out where its crosshair belongs. Shoot spends
 * ammunition and spawns the flash, projectiles and shell case, passing the current lock-on target
 * to each projectile's mover. OnUpdate supplies what Shoot relies on: it finds and drops that
 * target, lets the spin fade and refills the magazine once the reload time is over. OnGui traces
 * the gun's line as far as the projectile can fly and draws the crosshair where that line ends.
 * The muzzle index ties these together, since Shoot advances it and the trace starts from the
 * point it then names.
 */
#include "weapons/WeaponLauncher.h"

#include <algorithm>
#include <cmath>

#include "cameras/TankCamera.h"
#include "host/audio/AudioClipCodec.h"
#include "host/audio/AudioSource.h"
#include "host/content/Instantiate.h"
#include "host/core/Clock.h"
#include "host/core/Log.h"
#include "host/core/Random.h"
#include "host/core/Transform.h"
#include "host/core/World.h"
#include "host/physics/Collider.h"
#include "host/physics/Physics.h"
#include "host/physics/RigidBody.h"
#include "host/platform/Trace.h"
#include "host/render/Camera.h"
#include "host/render/Gui.h"
#include "host/render/RenderReflect.h"
#include "host/render/Screen.h"
#include "host/render/Texture.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/TankPlayer.h"
#include "weapons/DamageBase.h"
#include "weapons/FinderPool.h"
#include "weapons/MoverBullet.h"
#include "weapons/PoolSpawn.h"
#include "weapons/RayShoot.h"
#include "weapons/WeaponSystem.h"

namespace ZelkWeaponSystem {

namespace {
constexpr float kNoTargetYet = 2147483648.0f;  // m, larger than any distance
constexpr float kCrosshairRange = 500.0f;      // m, for a launcher without a projectile
constexpr float kCrosshairFollow = 30.0f;      // per s: the crosshair keeps up with a turning gun
constexpr float kCrosshairScale = 0.001f;      // texture px per screen-height px
constexpr float kOutOfRangeScale = 0.7f;       // the crosshair shrinks beyond the reach
const host::Color kOutOfRangeColor{0.6f, 0.6f, 0.6f, 0.55f};

float now() { return static_cast<float>(host::Time::time()); }

// An empty list yields an empty reference, as there is no index to draw; otherwise the drawn
// number must stay below the list's size.
host::Ref<host::AudioClip> randomClip(const std::vector<host::Ref<host::AudioClip>>& clips) {
    if (clips.empty()) return {};
    return clips[static_cast<size_t>(host::Random::current().range(0, static_cast<int>(clips.size())))];
}
}  // namespace

void WeaponLauncher::Shoot() {
    if (InfinityAmmo) {
        // Set on each call, so the decrement below ends at zero instead of running ever further
        // negative.
        Ammo = 1;
    } else if (Ammo < 1) {
        return;
    }
    if (now() <= nextFireTime + FireRate) return;
    shakeCamera();
    // Taken from the present time, not added to the old value, so a pause in firing is not saved
    // up for a burst.
    nextFireTime = now();
    // Each shot restarts the spin at full speed; OnUpdate turns the object and slows it down.
    torqueTemp = TorqueSpeedAxis;
    Ammo -= 1;

    host::Transform* launchPoint = transform();
    if (!MissileOuter.empty()) {
        if (MissileOuter[static_cast<size_t>(currentOuter)])
            launchPoint = MissileOuter[static_cast<size_t>(currentOuter)].get();
        // Two muzzle points give 0, 1, 0 and so on. The index is used unchecked here and in
        // muzzle(), so the list must not shrink while the launcher is in use.
        currentOuter = (currentOuter + 1) % static_cast<int>(MissileOuter.size());
    }
    const host::Vec3 position = launchPoint->position();
    const host::Quat rotation = launchPoint->rotation();

    if (Muzzle) {
        if (host::SceneObject* flash = PoolSpawn::spawn(Muzzle, position, rotation, MuzzleLifeTime, MuzzleLifeTime)) {
            host::Transform* parent = transform();
            if (!MissileOuter.empty() && MissileOuter[static_cast<size_t>(currentOuter)]) {
                parent = MissileOuter[static_cast<size_t>(currentOuter)].get();
            }
            flash->transform().setParent(parent);
        }
    }

    host::Random& random = host::Random::current();
    for (int i = 0; i < NumBullet && Missile; ++i) {
        // Spread 1 shifts each component by at most 0.01, roughly half a degree off a forward
        // vector of length 1.
        const host::Vec3 spread{random.range(-Spread, Spread) / 100, random.range(-Spread, Spread) / 100,
                                random.range(-Spread, Spread) / 100};
        // Uses the launcher's forward, not the muzzle point's, and traceAim does the same; the
        // crosshair therefore marks the centre of the spread.
        const host::Vec3 direction = transform()->forward() + spread;
        host::SceneObject* projectile = PoolSpawn::spawn(Missile, position, host::math::lookRotation(direction), -1, 0);
        if (!projectile) continue;
        // Owner and tags are written on every shot because a projectile from the shared pool may
        // last have served another launcher.
        if (auto* carrier = projectile->getComponent<DamageBase>()) {
            carrier->Owner = Owner;
            carrier->TargetTag = TargetTag;
            carrier->IgnoreTag = IgnoreTag;
            carrier->IgnoreSelf(sceneObject());
        }
        if (auto* mover = projectile->getComponent<WeaponBase>()) {
            mover->Owner = Owner;
            // The lock-on target found by OnUpdate, not the Target field inherited from
            // WeaponBase.
            mover->Target = target;
            mover->TargetTag = TargetTag;
            mover->IgnoreTag = IgnoreTag;
        }
        if (RigidbodyProjectile) {
            if (auto* body = projectile->getComponent<host::RigidBody>()) {
                // Starting from the owner's velocity makes the projectile carry the tank's own
                // motion, with the push along direction added to it.
                if (Owner) {
                    if (auto* ownerBody = Owner->getComponent<host::RigidBody>())
                        body->setVelocity(ownerBody->velocity());
                }
                body->addForce(direction * ForceShoot, host::ForceMode::Acceleration);
            }
        }
        projectile->transform().setForward(direction);
    }

    if (Shell) {
        host::Transform* ejection = transform();
        if (!ShellOuter.empty()) {
            // The ejection list may be shorter than the muzzle list, hence its own remainder:
            // index 3 with two ejection points picks entry 1. Without muzzle points the index
            // stays 0 and the first entry is used.
            const auto& outer = ShellOuter[static_cast<size_t>(currentOuter) % ShellOuter.size()];
            if (outer) ejection = outer.get();
        }
        if (host::SceneObject* shell =
                PoolSpawn::spawn(Shell, ejection->position(), random.rotation(), ShellLifeTime, ShellLifeTime)) {
            if (auto* body = shell->getComponent<host::RigidBody>()) {
                body->addForce(ejection->forward() * static_cast<float>(ShellOutForce));
            }
        }
    }

    if (!SoundGun.empty() && audioSource) {
        if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
            // Read at every shot, so a changed volume setting is heard from the next one.
            audioSource->setVolume(settings->audioVolume());
        }
        audioSource->playOneShot(randomClip(SoundGun));
    }
    nextFireTime += FireRate;
    host::trace::emit("shot", {{"owner", Owner ? Owner->name() : std::string()}, {"weapon", sceneObject()->name()}});
}

void WeaponLauncher::shakeCamera() { TankCamera::Instance().Shake(ShakeForce * 3.0f, transform()->position()); }

// A 64 px texture on a screen 1080 px high comes out at 1080 x 64 x 0.001, about 69 px. Without a
// texture the size keeps its old value.
void WeaponLauncher::updateCrosshairSize() {
    if (!CrosshairTexture) return;
    const float height = static_cast<float>(host::Screen::height());
    crosshairTextureSize = {height * static_cast<float>(CrosshairTexture->width()) * kCrosshairScale,
                            height * static_cast<float>(CrosshairTexture->height()) * kCrosshairScale};
}

void WeaponLauncher::Unlock() {
    // Restarts the lock delay, so OnUpdate takes no new target until TimeToLock has passed.
    timetolockcount = now();
    target.reset();
}

void WeaponLauncher::OnCreate() {
    thisTransform = transform();
    cameraMain = host::Camera::main();
    updateCrosshairSize();
    // Only a default: an owner set beforehand is kept.
    if (!Owner) Owner = &sceneObject()->root();
    audioSource = getComponent<host::AudioSource>();
    if (!audioSource) audioSource = &sceneObject()->addComponent<host::AudioSource>();
    if (!WeaponSystem::Finder) {
        host::log::warning("WeaponSystem is missing from the scene: place it from its template (Weapons/WeaponSystem)");
    }
}

void WeaponLauncher::OnUpdate() {
    if (!CurrentCamera) CurrentCamera = cameraMain ? cameraMain.get() : host::Camera::current();
    // A reload makes no progress checks while inactive, but it is measured in game time, so one
    // that ran out meanwhile completes on the first active frame.
    if (!OnActive) return;
    const float dt = host::Time::deltaTime();
    if (TorqueObject) {
        TorqueObject->transform().rotate(torqueTemp * dt, host::Space::Self);
        // Removes a share of the spin equal to the frame time: at 0.02 s per frame, 360 deg/s
        // drops to 352.8 after one frame and to about a third after a second.
        torqueTemp = host::math::lerp(torqueTemp, host::Vec3{0}, host::math::clamp01(dt));
    }
    const host::Vec3 here = transform()->position();
    const host::Vec3 forward = transform()->forward();
    if (Seeker && WeaponSystem::Finder) {
        for (const std::string& tag : TargetTag) {
            TargetCollector* list = WeaponSystem::Finder->FindTargetTag(tag);
            if (!list) continue;
            // Starts afresh for each tag, so a match under a later tag replaces even a nearer one
            // found under an earlier tag.
            float best = kNoTargetYet;
            for (const auto& candidate : list->Targets) {
                if (!candidate) continue;
                const host::Vec3 there = candidate->transform().position();
                const float cosine = host::math::dot(host::math::normalized(there - here), forward);
                const float dist = host::math::distance(there, here);
                // A cosine of 0.8 allows about 37 degrees off the forward line. With an unlock at
                // 10 s and TimeToLock 2, locking resumes only after 12 s.
                if (cosine >= AimDirection && best > dist && DistanceLock > dist &&
                    timetolockcount + TimeToLock < now()) {
                    best = dist;
                    target = candidate;
                }
            }
        }
    }
    // Checked every frame, also when Seeker is off. A target whose object is gone fails this test
    // and so does not restart the lock delay.
    if (target) {
        const host::Vec3 there = target->transform().position();
        const float cosine = host::math::dot(host::math::normalized(there - here), forward);
        if (host::math::distance(there, here) > DistanceLock || cosine <= AimDirection) Unlock();
    }
    if (Reloading) {
        // For a 4 s reload begun at 10 s, the value at 11 s is (10 + 4 - 11) / 4 = 0.75.
        ReloadingProcess = (reloadTimeTemp + ReloadTime - now()) / ReloadTime;
        if (now() >= reloadTimeTemp + ReloadTime) {
            Reloading = false;
            if (SoundReloaded && audioSource) audioSource->playOneShot(SoundReloaded);
            Ammo = AmmoMax;
        }
    } else if (Ammo <= 0) {
        timetolockcount = now();
        target.reset();
        Reloading = true;
        reloadTimeTemp = now();
        if (SoundReloading && audioSource) audioSource->playOneShot(SoundReloading);
    }
}

// Shoot has already moved the index on, so this is the point the next shot leaves from. An empty
// slot falls back to the launcher itself, as it does there.
host::Transform& WeaponLauncher::muzzle() const {
    if (!MissileOuter.empty() && MissileOuter[static_cast<size_t>(currentOuter)])
        return *MissileOuter[static_cast<size_t>(currentOuter)];
    return *transform();
}

float WeaponLauncher::reach() {
    if (reach_ >= 0) return reach_;
    // Stored before any early return, so a launcher without a usable projectile keeps this range.
    // The result is never worked out again, so Missile should be settled before the first call.
    reach_ = kCrosshairRange;
    if (!Missile || !sceneObject()) return reach_;
    // A template path is read through a copy parked under an inactive holder, so none of the
    // projectile's own start-up runs.
    host::SceneObject* holder = nullptr;
    host::SceneObject* probe = Missile.object.get();
    if (!probe) {
        holder = &sceneObject()->world().createObject("ReachProbe");
        holder->setActive(false);
        probe = host::instantiate(Missile.path, &holder->transform());
    }
    if (probe) {
        if (const auto* ray = probe->getComponent<RayShoot>(); ray && ray->Range > 0) {
            reach_ = static_cast<float>(ray->Range);
        } else if (const auto* bullet = probe->getComponent<MoverBullet>(); bullet && bullet->Lifetime > 0) {
            // Uses the higher of the two speeds: 100 and 150 with a lifetime of 2 s give 300 m.
            reach_ = std::max(bullet->Speed, bullet->SpeedMax) * static_cast<float>(bullet->Lifetime);
        }
    }
    // Takes the copy parked under it along; a template object read directly has no holder and is
    // left alone.
    if (holder) sceneObject()->world().destroy(*holder);
    return reach_;
}

void WeaponLauncher::traceAim() {
    const host::Transform& from = muzzle();
    const host::Vec3 origin = from.position();
    const host::Vec3 direction = transform()->forward();
    const float range = reach();
    const host::SceneObject* ownRoot = Owner ? &Owner->root() : &sceneObject()->root();
    // Starting at the full range puts the aim point at the reach's end when nothing is struck.
    float nearest = range;
    aimInRange_ = false;
    // All hits are needed because the first may be this tank or a shot, which the line must look
    // through. They are compared by distance, so their order does not matter.
    for (const host::RaycastHit& h : host::Physics::raycastAll(
             origin, direction, range, host::Physics::kDefaultRaycastLayers, host::QueryTriggerInteraction::Ignore)) {
        host::SceneObject* struck = h.collider ? h.collider->sceneObject() : nullptr;
        if (!struck || struck->compareTag("Bullet") || &struck->root() == ownRoot) continue;
        if (h.distance <= nearest) {
            nearest = h.distance;
            aimInRange_ = true;
            // Keeps the last struck point when a later trace meets nothing; aimInRange_ tells
            // whether it is current.
            hit = h;
        }
    }
    aimPoint_ = origin + direction * nearest;
}

bool WeaponLauncher::crosshairCentre(host::Vec2& centre) const {
    if (!drawn_) return false;
    centre = firstTransform + drawnSize_ * 0.5f;
    return true;
}

bool WeaponLauncher::onPlayersTank() const {
    const TankPlayer* player = GameControl::Instance().tankPlayer();
    return player && player->sceneObject() && &player->sceneObject()->root() == &sceneObject()->root();
}

void WeaponLauncher::OnGui() {
    // Cleared before any early return, so crosshairCentre reports false whenever this pass draws
    // nothing.
    drawn_ = false;
    if (!OnActive || !IsCurrent || !ShowCrosshair || GameControl::Instance().gamePause || !CrosshairTexture) return;
    // A crosshair is the player's: a computer tank that shows one would put a stray reticle on screen.
    if (!onPlayersTank()) return;
    // The crosshair's ray only places the drawing: a run nobody watches skips it.
    if (!host::Gui::recording()) return;
    host::Camera* camera = host::Camera::current();
    if (!camera) return;
    updateCrosshairSize();  // the screen may have changed size since creation
    traceAim();
    screenPosAim = camera->worldToScreenPoint(aimPoint_);
    if (screenPosAim.z <= 0) return;  // the gun points behind the view
    crosshairPos = screenPosAim;
    // Being out of reach takes precedence: the red of a present target shows only when the line
    // has struck something.
    crossHairColor = !aimInRange_                     ? kOutOfRangeColor
                     : GameControl::Instance().target ? host::colors::kRed
                                                      : host::colors::kWhite;
    const float scale = aimInRange_ ? 1.0f : kOutOfRangeScale;
    const host::Vec2 size = crosshairTextureSize * scale;
    // Needed to flip the y axis: on a 1080 px screen, a point at height 300 with a 64 px crosshair
    // gives a top edge of 1080 - 300 - 32 = 748.
    const float screenHeight = static_cast<float>(host::Screen::height());
    // Centred on the point, GUI px with y down.
    texturePosition = {std::round(crosshairPos.x - size.x / 2), std::round(screenHeight - crosshairPos.y - size.y / 2)};
    if (!placed_) {
        firstTransform = texturePosition;
        placed_ = true;
    }
    // At 60 frames per second this covers half the remaining distance each frame; at 30 or fewer
    // it reaches 1 and the crosshair jumps there. Unscaled time keeps this rate independent of the
    // game's time scale.
    const float follow = host::math::clamp01(kCrosshairFollow * host::Time::unscaledDeltaTime());
    // Done before the sight-view return below, so the hidden crosshair keeps following and
    // reappears in place.
    firstTransform += (texturePosition - firstTransform) * follow;
    // The sight view's scope is the reticle there: one mark, not two.
    if (!host::Camera::main()) return;
    drawn_ = true;
    drawnSize_ = size;
    // The GUI colour outlives this call, so it is put back for whatever is drawn next.
    const host::Color previous = host::Gui::color();
    host::Gui::setColor(crossHairColor);
    host::Gui::drawTexture({firstTransform.x, firstTransform.y, size.x, size.y}, *CrosshairTexture,
                           host::ScaleMode::ScaleAndCrop, true);
    host::Gui::setColor(previous);
}

// Registers the configured values on top of the base's; run-time state such as the muzzle index,
// lock and reload timers is left out.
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

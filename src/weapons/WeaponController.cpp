/*
 * Gathers the launchers below a tank, keeps track of which one is current and passes fire and
 * switch commands on to it. Creation has to come first, because the other steps walk the list
 * built there; the start step then prepares the main gun's shell and hands settings and a camera
 * to each launcher. After that the per-frame update derives the launchers' IsCurrent and OnActive
 * flags from CurrentWeapon. Parked shells are shared between controllers through one static list.
 */
#include "weapons/WeaponController.h"

#include <string>
#include <vector>

#include <fmt/format.h>

#include "host/content/Instantiate.h"
#include "host/core/World.h"
#include "host/render/Camera.h"
#include "host/render/Renderer.h"
#include "tanks/GarageTankParameters.h"
#include "tanks/Tank.h"
#include "weapons/DamageBase.h"
#include "weapons/WeaponLauncher.h"

namespace ZelkWeaponSystem {

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

// An index without a launcher fires nothing, and the next OnUpdate then leaves all launchers
// inactive until a valid index is set.
void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
    const int count = static_cast<int>(WeaponLists.size());
    // With three launchers, index 2 gives 3 % 3 = 0. The empty list is handled apart because a
    // remainder by zero is undefined.
    CurrentWeapon = count > 0 ? (CurrentWeapon + 1) % count : 0;
    setActiveByIndex();
}

void WeaponController::SwitchWeapon(int index) {
    if (index == CurrentWeapon) return;
    CurrentWeapon = index;
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) CurrentWeapon = 0;
    setActiveByIndex();
}

WeaponLauncher* WeaponController::GetCurrentWeapon() const {
    if (CurrentWeapon < 0 || CurrentWeapon >= static_cast<int>(WeaponLists.size())) return nullptr;
    return WeaponLists[static_cast<size_t>(CurrentWeapon)].get();
}

void WeaponController::HideWeapon(host::SceneObject& weapon, bool show) {
    for (host::Renderer* renderer : weapon.getComponentsInChildren<host::Renderer>()) renderer->setEnabled(show);
}

void WeaponController::SwitchCrossairCamera() {
    host::Camera* camera = host::Camera::main();
    if (!camera) camera = host::Camera::current();
    for (auto& launcher : WeaponLists) {
        if (launcher) launcher->CurrentCamera = camera;
    }
}

// The OnActive values set here last until the next OnUpdate, which turns all launchers on while
// the index is valid; IsCurrent goes on telling them apart.
void WeaponController::setActiveByIndex() {
    for (size_t i = 0; i < WeaponLists.size(); ++i) {
        if (WeaponLists[i]) WeaponLists[i]->OnActive = static_cast<int>(i) == CurrentWeapon;
    }
    markCurrent();
}

void WeaponController::OnCreate() {
    WeaponLists.clear();
    for (WeaponLauncher* launcher : getComponentsInChildren<WeaponLauncher>()) {
        launcher->TargetTag = TargetTag;
        WeaponLists.emplace_back(launcher);
    }
}

namespace {
// Private shells by source and damage: tanks whose main guns hit equally hard share one parked
// copy, so a battle that keeps replacing tanks keeps reusing the same pooled shells instead of
// growing the pool by a template per tank.
struct PrivateShell {
    std::string source;
    int damage;
    host::Ref<host::SceneObject> object;
};
// One list serves all controllers and outlives any single world, which is why sharedShell compares
// worlds before it reuses an entry.
std::vector<PrivateShell>& privateShells() {
    static std::vector<PrivateShell> shells;
    return shells;
}

// Takes over made: it is either recorded for later tanks or destroyed in favour of an equal shell,
// so the caller may use only the returned object.
host::SceneObject* sharedShell(const std::string& source, host::SceneObject& made, int damage) {
    auto& shells = privateShells();
    // Entries whose object is gone must leave first, since the loop below dereferences each
    // remaining one.
    std::erase_if(shells, [](const PrivateShell& entry) { return !entry.object; });
    for (const PrivateShell& entry : shells) {
        if (entry.source == source && entry.damage == damage && &entry.object->world() == &made.world()) {
            made.world().destroy(made);
            return entry.object.get();
        }
    }
    shells.push_back({source, damage, &made});
    return &made;
}
}  // namespace

void WeaponController::OnStart() {
    if (WeaponLists.size() > kMainGun && WeaponLists[kMainGun] && WeaponLists[kMainGun]->Missile) {
        WeaponLauncher& mainGun = *WeaponLists[kMainGun];
        // A private, parked copy of the shell, so this tank's damage stays its own.
        const std::string source = mainGun.Missile.name();
        host::SceneObject* shell = mainGun.Missile.object ? host::instantiate(*mainGun.Missile.object)
                                                          : host::instantiate(mainGun.Missile.path);
        if (shell) {
            shell->setActive(false);
            int damage = 0;
            if (auto* carrier = shell->getComponent<DamageBase>()) {
                if (Tank* tank = getComponent<Tank>()) {
                    GarageTankParameters::instance().GetTankDamage(tank->tankId, carrier->Damage);
                }
                // Runs after the catalogue lookup so that the raise applies to this tank's own
                // figure: 40 becomes 60. The sharing key is read afterwards and so holds the
                // raised value.
                if (sceneObject()->compareTag("Enemy")) carrier->Damage += carrier->Damage / 2;
                damage = carrier->Damage;
            }
            shell->setName(fmt::format("{} ({})", shell->name(), damage));
            mainGun.Missile = SpawnTemplate(*sharedShell(source, *shell, damage));
        }
    }
    for (auto& launcher : WeaponLists) {
        if (!launcher) continue;
        launcher->TargetTag = TargetTag;
        launcher->ShowCrosshair = ShowCrosshair;
    }
    SwitchCrossairCamera();
}

void WeaponController::markCurrent() {
    for (size_t i = 0; i < WeaponLists.size(); ++i) {
        if (WeaponLists[i]) WeaponLists[i]->IsCurrent = static_cast<int>(i) == CurrentWeapon;
    }
}

void WeaponController::OnUpdate() {
    // Repeated each frame because LaunchWeapon(int) changes CurrentWeapon without marking the
    // launchers.
    markCurrent();
    // All go off first, so the early return for an invalid index leaves none active.
    for (auto& launcher : WeaponLists) {
        if (launcher) launcher->OnActive = false;
    }
    if (!GetCurrentWeapon()) return;
    for (auto& launcher : WeaponLists) {
        if (launcher) launcher->OnActive = true;
    }
}

void WeaponController::reflect(host::Reflector<WeaponController>& r) {
    r.field("TargetTag", &WeaponController::TargetTag)
        .field("CurrentWeapon", &WeaponController::CurrentWeapon)
        .field("ShowCrosshair", &WeaponController::ShowCrosshair);
}

}  // namespace ZelkWeaponSystem

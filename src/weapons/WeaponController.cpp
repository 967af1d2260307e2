#include "weapons/WeaponController.h"

#include "host/core/World.h"
#include "weapons/WeaponLauncher.h"

namespace ZelkWeaponSystem {

void WeaponController::LaunchWeapon() {
    if (WeaponLauncher* launcher = GetCurrentWeapon()) launcher->Shoot();
}

void WeaponController::LaunchWeapon(int index) {
    CurrentWeapon = index;
    LaunchWeapon();
}

void WeaponController::SwitchWeapon() {
    const int count = static_cast<int>(WeaponLists.size());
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

void WeaponController::HideWeapon(host::SceneObject& weapon, bool show) { (void)weapon, (void)show; }

void WeaponController::SwitchCrossairCamera() {}

void WeaponController::setActiveByIndex() {
    for (size_t i = 0; i < WeaponLists.size(); ++i) {
        if (WeaponLists[i]) WeaponLists[i]->OnActive = static_cast<int>(i) == CurrentWeapon;
    }
}

void WeaponController::OnCreate() {
    WeaponLists.clear();
    for (WeaponLauncher* launcher : getComponentsInChildren<WeaponLauncher>()) {
        launcher->TargetTag = TargetTag;
        WeaponLists.emplace_back(launcher);
    }
}

void WeaponController::OnStart() {}

void WeaponController::OnUpdate() {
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

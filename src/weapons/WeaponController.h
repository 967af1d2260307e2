#pragma once

#include <string>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace ZelkWeaponSystem {

class WeaponLauncher;

// A tank's guns: the launchers below it, the current index, fire and switch commands. Index 1
// is the main gun, whose shell damage comes from the catalogue (half again for enemies).
class WeaponController final : public host::Behaviour {
public:
    std::vector<std::string> TargetTag{"Enemy"};         // handed to every launcher
    std::vector<host::Ref<WeaponLauncher>> WeaponLists;  // filled on creation, hierarchy order
    int CurrentWeapon = 0;
    bool ShowCrosshair = true;  // handed to every launcher

    // Fires the current launcher.
    void LaunchWeapon();
    // Makes index current (even out of range), then fires it.
    void LaunchWeapon(int index);
    // Next launcher, wrapping to 0.
    void SwitchWeapon();
    // That launcher; an index past the list selects 0; the current index does nothing.
    void SwitchWeapon(int index);
    // The current launcher, or none.
    WeaponLauncher* GetCurrentWeapon() const;
    // Shows or hides every renderer on weapon and its active descendants.
    void HideWeapon(host::SceneObject& weapon, bool show);
    // Every launcher draws its crosshair through the main camera (else the current one).
    void SwitchCrossairCamera();

    static void reflect(host::Reflector<WeaponController>& r);

    // On creation: collects the launchers and hands them the target tags.
    void OnCreate() override;
    // Before the first frame: the main gun's private shell with the tank's damage.
    void OnStart() override;
    // Every frame: all launchers active while the current index is valid.
    void OnUpdate() override;

    static constexpr size_t kMainGun = 1;  // launcher index of the main gun

private:
    void setActiveByIndex();
    // Only the current launcher draws its crosshair: the others stay active but unseen.
    void markCurrent();
};

}  // namespace ZelkWeaponSystem

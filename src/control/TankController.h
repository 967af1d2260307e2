#pragma once

#include <vector>

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"

namespace host {
template <class T>
class Reflector;
class Joystick;
}  // namespace host
class Tank;
class TankCamera;

// The older player controller: the same buttons and wiring as Player_controller, but it never
// drives, aims or fires by itself. Kept for scenes that still carry it.
class TankController final : public host::Behaviour {
public:
    bool UseMobileControl = false;
    host::Ref<TankCamera> tankCamera;
    host::Ref<Tank> TargetTank;  // set in the scene, never looked up
    host::Vec2 movementVector{0.0f};
    int BackRotation = 1;
    host::Ref<host::Joystick> _joystick;
    host::Ref<host::SceneObject> Head;  // not read

    static void reflect(host::Reflector<TankController>& r);

    // The chase camera's sight-view UI list (the very list, not a copy); empty without one.
    std::vector<host::Ref<host::SceneObject>>& fpscameraUIElements() const;

    void FireWeapon();
    void onShoot() { FireWeapon(); }
    void SwithGun();
    void onSwitchWeapon() { SwithGun(); }
    // Only advances the chase camera's list.
    void SwithCamera();
    // Shows element 0 of the sight-view UI in the sight view and moves element 1 between its
    // two anchor points; night mode off.
    void ZoomsNightModeSet();
    void NightMode();
    void onAutoShoot();
    void offAutoShoot();
    // Pins element index of the sight-view UI to one anchor point at an anchored position.
    void UIrectTransform(int index, float anchorMin, float anchorMax, float positionX, float positionY);

    const host::MethodTable& methods() const override;

    // Before the first frame: the chase camera's lists, the tank's cameras, the drag listener and
    // the movement joystick as it is now.
    void OnStart() override;

private:
    host::Ref<TankCamera> uiSource_;  // whose Uielements fpscameraUIElements is
};

/*
 * Answers button commands for a tank assigned in the scene, with no per-frame update of its own.
 * OnStart resolves the chase camera and UI list, subscribes to drags and reads the joystick; the
 * commands then act on the tank, the camera or the shared GameControl flags. Commands that need a
 * tank do nothing when it is missing.
 */
#include "control/TankController.h"

#include "cameras/TankCamera.h"
#include "control/TankTouchSight.h"
#include "host/content/Reflect.h"
#include "host/core/Log.h"
#include "host/render/Camera.h"
#include "host/ui/Joystick.h"
#include "host/ui/RectTransform.h"
#include "state/GameControl.h"
#include "tanks/Tank.h"
#include "weapons/WeaponController.h"

void TankController::reflect(host::Reflector<TankController>& r) {
    r.field("TargetTank", &TankController::TargetTank).field("BackRotation", &TankController::BackRotation);
    r.field("_joystick", &TankController::_joystick).field("Head", &TankController::Head);
}

std::vector<host::Ref<host::SceneObject>>& TankController::fpscameraUIElements() const {
    return TankCamera::uielementsOf(uiSource_);
}

void TankController::OnStart() {
    UseMobileControl = true;
    uiSource_ = &TankCamera::Instance();
    // As Player_controller: the chase camera on the tank, else the scene's.
    tankCamera = getComponentInChildren<TankCamera>();
    // Falls back to the shared instance only when it is not bare; uiSource_ points to it either
    // way.
    if (!tankCamera && !uiSource_->isBare()) tankCamera = uiSource_;
    if (tankCamera && TargetTank) tankCamera->AddCameras(*TargetTank->sceneObject());
    if (UseMobileControl) {
        host::log::warning("The scene has no mobile-control UI object: place one from its template");
    }
    host::Ref<TankController> self = this;
    // The listener is never removed here, so it checks that the controller still exists before
    // storing the vector.
    TankTouchSight::PointerDrag.addListener([self](host::Vec2 v) {
        if (self) self->movementVector = v;
    });
    // Read once with no waiting, so it stays empty if the joystick registers after this runs.
    _joystick = GameControl::Instance().MoveJoystick;
}

void TankController::FireWeapon() {
    if (TargetTank) TargetTank->FireWeapon();
}

void TankController::SwithGun() {
    // Goes straight to the weapon controller, hence the second null test.
    if (TargetTank && TargetTank->weapon) TargetTank->weapon->SwitchWeapon();
}

void TankController::SwithCamera() {
    // The sight-view UI is not refreshed here; ZoomsNightModeSet has to be called separately,
    // after the switch.
    if (TargetTank && tankCamera) tankCamera->SwitchCameras();
}

void TankController::ZoomsNightModeSet() {
    auto& ui = fpscameraUIElements();
    if (ui.size() < 2) return;  // the sight-view list needs its two elements
    if (ui[0]) ui[0]->setActive(!ui[0]->activeSelf());
    GameControl::Instance().AutoNight(false);
    if (!host::Camera::main()) {
        if (ui[0]) ui[0]->setActive(true);
        // Anchors element 1 at x 0, y 0.5 with offset (105, 50); the other view uses x 1, y 0 and
        // (-112, 197).
        UIrectTransform(1, 0, 0.5f, 105, 50);
    } else {
        UIrectTransform(1, 1, 0, -112, 197);
        if (ui[0]) ui[0]->setActive(false);
    }
}

void TankController::UIrectTransform(int index, float anchorMin, float anchorMax, float positionX, float positionY) {
    auto& ui = fpscameraUIElements();
    // A bad index or an emptied slot is ignored, so callers need no check of their own.
    if (index < 0 || index >= static_cast<int>(ui.size()) || !ui[index]) return;
    auto* rect = ui[index]->getComponent<host::RectTransform>();
    if (!rect) return;
    // Despite their names, anchorMin is the x and anchorMax the y of one point. Using it for both
    // corners keeps the element from stretching with its parent.
    rect->setAnchors(host::Vec2(anchorMin, anchorMax), host::Vec2(anchorMin, anchorMax));
    rect->anchoredPosition = host::Vec2(positionX, positionY);
}

void TankController::NightMode() {
    GameControl& game = GameControl::Instance();
    game.AutoNight(!game.autoNight);
}

void TankController::onAutoShoot() { GameControl::Instance().autoshoot = true; }

void TankController::offAutoShoot() { GameControl::Instance().autoshoot = false; }

const host::MethodTable& TankController::methods() const {
    // Built once, on first use, together with Behaviour's own table; a new command needs an entry
    // here to be found by name.
    static const host::MethodTable table =
        host::MethodTable::of<TankController>({{"FireWeapon", &TankController::FireWeapon},
                                               {"onShoot", &TankController::onShoot},
                                               {"SwithGun", &TankController::SwithGun},
                                               {"onSwitchWeapon", &TankController::onSwitchWeapon},
                                               {"SwithCamera", &TankController::SwithCamera},
                                               {"ZoomsNightModeSet", &TankController::ZoomsNightModeSet},
                                               {"NightMode", &TankController::NightMode},
                                               {"onAutoShoot", &TankController::onAutoShoot},
                                               {"offAutoShoot", &TankController::offAutoShoot}},
                                              Behaviour::methods());
    return table;
}

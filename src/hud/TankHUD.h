#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

class Player_controller;

// The battle HUD: owns the in-battle menu and the three result pages the battle rules open.
class TankHUD final : public host::Behaviour {
public:
    host::Ref<Player_controller> playerController;
    host::Ref<host::SceneObject> GameMenu;
    host::Ref<host::SceneObject> DoubleShootButton;
    host::Ref<host::SceneObject> YouWonPage;
    host::Ref<host::SceneObject> GameOver;
    host::Ref<host::SceneObject> TimeEnd;

    // Shows or hides the in-battle menu and frees the pointer while it is shown; nothing at all
    // without a menu.
    void ShowMenu(bool active);
    void DoubleShootButtonSetActive(bool Value);

    static void reflect(host::Reflector<TankHUD>& r);

    // Before the first frame: hides the menu and finds the scene's player controller.
    void OnStart() override;
};

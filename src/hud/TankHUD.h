#pragma once

#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Image.h"
#include "host/ui/Text.h"

class DeathBanner;
class Player_controller;
namespace ZelkWeaponSystem {
class WeaponLauncher;
}

// The battle HUD: the player's name, health and score, a reload gauge per weapon, the in-battle
// menu, the double-shoot button and the three result pages the battle rules open.
class TankHUD final : public host::Behaviour {
public:
    host::Ref<Player_controller> playerController;
    host::Ref<host::Text> HPText;
    host::Ref<host::Text> ScoreText;
    std::vector<host::Ref<host::Image>> ShotReolading;  // filled gauges, in weapon order
    host::Ref<host::SceneObject> GameMenu;
    host::Ref<host::SceneObject> DoubleShootButton;
    host::Ref<host::SceneObject> YouWonPage;
    host::Ref<host::SceneObject> GameOver;
    host::Ref<host::SceneObject> TimeEnd;
    host::Ref<host::SceneObject> UserName;  // holds the rich text label of the player's name
    std::vector<host::Ref<ZelkWeaponSystem::WeaponLauncher>> weapon;

    static constexpr float kFastDrain = 0.1f;  // gauge fill below which the reload drains faster
    static constexpr float kEmpty = 0.05f;     // gauge fill below which it shows empty

    // Shows or hides the in-battle menu and frees the pointer while it is shown; nothing at all
    // without a menu.
    void ShowMenu(bool active);
    void DoubleShootButtonSetActive(bool Value);
    // Shows or hides the "TANK DESTROYED" banner over the player's wreck (the menu closes).
    void ShowDeath(bool shown);

    static void reflect(host::Reflector<TankHUD>& r);

    // Before the first frame: the player's name, the menu hidden and shown with each pause, the
    // scene's player controller and death banner.
    void OnStart() override;
    // Every frame while the player's tank exists: health, score and the reload gauges.
    void OnUpdate() override;

private:
    host::Ref<DeathBanner> deathBanner_;
};

/*
 * Fills the battle HUD from the player's tank each frame and switches the menu and death banner on
 * request. OnStart ties the menu to the pause event, so pausing reaches ShowMenu without going
 * through OnUpdate. The weapon list is fetched late, from OnUpdate, because the tank may not exist
 * at the start; until it is there the gauges are left alone. Menu and banner both change the
 * pointer lock, so the last call decides its state.
 */
#include "hud/TankHUD.h"

#include <cmath>
#include <string>

#include "control/Player_controller.h"
#include "flow/GamePauseSetting.h"
#include "flow/MouseLock.h"
#include "host/core/Math.h"
#include "host/core/World.h"
#include "hud/DeathBanner.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/SceneWarnings.h"
#include "state/TankGame.h"
#include "tanks/Tank.h"
#include "tanks/TankPlayer.h"
#include "weapons/WeaponController.h"
#include "weapons/WeaponLauncher.h"

namespace {

// Rounded to 2 decimals, exact halves to the even neighbour.
float hundredths(float v) { return host::math::round(v * 100.0f) / 100.0f; }

}  // namespace

void TankHUD::ShowMenu(bool active) {
    if (!GameMenu) {
        SceneWarnings::missing(*this, "GameMenu");
        return;
    }
    GameMenu->setActive(active);
    ZelkWeaponSystem::MouseLock::MouseLocked(!active);
}

void TankHUD::ShowDeath(bool shown) {
    // Closed directly, since ShowMenu(false) would lock the pointer.
    if (shown && GameMenu) GameMenu->setActive(false);
    // Free for the loss page's buttons that follow.
    ZelkWeaponSystem::MouseLock::MouseLocked(false);
    if (deathBanner_) deathBanner_->Show(shown);
}

void TankHUD::DoubleShootButtonSetActive(bool Value) {
    if (DoubleShootButton) DoubleShootButton->setActive(Value);
}

void TankHUD::OnStart() {
    if (UserName) {
        if (auto* label = UserName->getComponent<host::Text>()) {
            if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance())
                label->setText(settings->nickname());
        }
    }
    if (GameMenu) GameMenu->setActive(false);
    // The listener holds a reference that it checks before use, because the pause event may fire
    // after this HUD is gone.
    host::Ref<TankHUD> self(this);
    GamePauseSetting::instance().PauseChanged.addListener([self](bool paused) {
        if (self) self->ShowMenu(paused);
    });
    playerController = sceneObject()->world().findFirst<Player_controller>();
    deathBanner_ = sceneObject()->world().findFirst<DeathBanner>(true);
}

void TankHUD::OnUpdate() {
    TankPlayer* player = GameControl::Instance().tankPlayer();
    // Without gauges, health and score are not refreshed either.
    if (ShotReolading.empty() || !player) return;
    if (HPText && playerController && playerController->TargetTank) {
        HPText->setText(std::to_string(playerController->TargetTank->HP));
    }
    if (ScoreText) ScoreText->setText(std::to_string(TankGame::PlayerScore));
    // Tried each frame until the list has entries, and the gauges start on the frame after. Once
    // filled it is not fetched again, so weapons added to the tank later do not appear. The
    // controller is now taken from the player itself, replacing the one found in the scene.
    if (weapon.empty()) {
        playerController = player->getComponent<Player_controller>();
        if (playerController && playerController->TargetTank && playerController->TargetTank->weapon) {
            weapon = playerController->TargetTank->weapon->WeaponLists;
        }
        return;
    }
    // Weapons and gauges pair up by index; extras on either side are ignored.
    for (std::size_t i = 0; i < weapon.size() && i < ShotReolading.size(); ++i) {
        ZelkWeaponSystem::WeaponLauncher* launcher = weapon[i].get();
        host::Image* gauge = ShotReolading[i].get();
        if (!launcher || !gauge) continue;
        gauge->setFillAmount(hundredths(launcher->ReloadingProcess));
        // While reloading, a process of 0.08 is drawn as 0.072, a tenth nearer to zero, and 0.04
        // as empty. The next frame starts from the launcher's value again.
        if (launcher->Reloading && gauge->fillAmount() < kFastDrain) {
            gauge->setFillAmount(gauge->fillAmount() < kEmpty ? 0.0f
                                                              : host::math::lerp(gauge->fillAmount(), 0.0f, 0.1f));
        }
    }
}

// The result pages are registered here, but no method of this class opens them.
void TankHUD::reflect(host::Reflector<TankHUD>& r) {
    r.field("playerController", &TankHUD::playerController)
        .field("HPText", &TankHUD::HPText)
        .field("ScoreText", &TankHUD::ScoreText)
        .field("ShotReolading", &TankHUD::ShotReolading)
        .field("GameMenu", &TankHUD::GameMenu)
        .field("DoubleShootButton", &TankHUD::DoubleShootButton)
        .field("YouWonPage", &TankHUD::YouWonPage)
        .field("GameOver", &TankHUD::GameOver)
        .field("TimeEnd", &TankHUD::TimeEnd)
        .field("UserName", &TankHUD::UserName);
}

#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Text.h"

namespace Quorvan::UI {
class LoadingPage;
}

// The results panel of a result page: score, battle time and the money earned, credited to the
// player's savings, with restart, back to the menu and (on the time-out page) more battle time
// for money or for interest in an advert.
class GameAndPage final : public host::Behaviour {
public:
    host::Ref<Quorvan::UI::LoadingPage> LoadingSlider;  // shown when the panel leaves the scene
    host::Ref<host::Text> ScroeText;
    host::Ref<host::Text> Timetext;
    host::Ref<host::Text> MoneyText;  // without it nothing is credited
    host::Ref<host::Text> timePriceText;
    int timePrice = 0;    // money per purchase of extra time
    int getTimeSize = 0;  // s of battle time per purchase
    host::Ref<host::SceneObject> GeneralUi;
    bool GeneralUIControll = false;  // hide GeneralUi while this panel is shown
    bool resrartClicket = false;
    bool backToMainMenuClicket = false;

    static constexpr const char* kMenuScene = "Menu";

    void onParameters();
    void onScoreText();
    void onSetTime();
    // Shows the battle's earnings and credits what the battle has not credited yet.
    void EarnedMoney();
    // Reloads this battle behind the loading page; acts once.
    void Restart();
    // Loads "Menu" behind the loading page; acts once.
    void BackToMainMenu();
    // Buys getTimeSize seconds for timePrice, hides the panel and lets the battle go on.
    void BuyWithMoney();
    // Records the interest in an advert reward: no advert, no time.
    void GetWithAds();

    static void reflect(host::Reflector<GameAndPage>& r);

    const host::MethodTable& methods() const override;

    // On creation: the price label.
    void OnCreate() override;
    // When enabled: hides the general UI, shows the figures and credits the earnings.
    void OnEnable() override;
    // When disabled: shows the general UI again.
    void OnDisable() override;
};

// Notes
// - The figures are filled when the panel is shown, not a frame later, so the page never shows
//   empty labels and the credit is made in the frame the battle ends.
// - A panel shown a second time (a second time-out after a bought minute) shows the figures as
//   they are then and credits what was earned since; the battle's earnings are credited once in
//   all, whichever panels show them (BattleEarnings).

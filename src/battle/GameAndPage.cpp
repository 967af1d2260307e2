/*
 * Fills a result panel and carries out its buttons. Enabling the panel refreshes score, time and
 * money in one pass, and the money step also pays the earnings into the savings through
 * BattleEarnings. The buttons load a scene, trade money for battle time, or just record interest
 * in an advert. Bought time is left in GameControl, where the battle clock's next tick collects
 * it.
 */
#include "battle/GameAndPage.h"

#include <string>

#include "battle/BattleEarnings.h"
#include "flow/GamePauseSetting.h"
#include "flow/LoadingPage.h"
#include "flow/SceneLoader.h"
#include "host/core/NumberText.h"
#include "host/core/World.h"
#include "host/platform/NetworkReachability.h"
#include "host/platform/Trace.h"
#include "settings/ButtonSounds.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/SceneWarnings.h"
#include "state/StatisticsUtil.h"
#include "state/TankGame.h"

namespace {

std::string difficultyName() { return Quorvan::toString(GameControl::Instance().DifficultyLevel); }

}  // namespace

void GameAndPage::OnCreate() {
    if (timePriceText) timePriceText->setText(host::text::moneyText(timePrice));
}

void GameAndPage::OnEnable() {
    // The same two conditions guard OnDisable, so a panel that did not hide the general UI does
    // not show it either.
    if (GeneralUIControll && GeneralUi) GeneralUi->setActive(false);
    onParameters();
}

void GameAndPage::OnDisable() {
    if (GeneralUIControll && GeneralUi) GeneralUi->setActive(true);
}

void GameAndPage::onParameters() {
    onScoreText();
    onSetTime();
    EarnedMoney();
}

void GameAndPage::onScoreText() {
    if (ScroeText) ScroeText->setText(std::to_string(TankGame::PlayerScore));
}

void GameAndPage::onSetTime() {
    if (Timetext) Timetext->setText(GameControl::Instance().currentGameTimerValue);
}

void GameAndPage::EarnedMoney() {
    if (!MoneyText) {
        SceneWarnings::missing(*this, "MoneyText (nothing is credited)");
        return;
    }
    const int earned = BattleEarnings::total(static_cast<int>(GameControl::Instance().DifficultyLevel),
                                             TankGame::EarnedMoney, TankGame::PlayerScore);
    // The root of the hierarchy stands for the battle, so panels under the same root share one
    // credited sum. The label below shows the battle's whole total, not the part just paid: after
    // 41 and then 60, it reads 60 while 19 is added.
    if (earned > 0) BattleEarnings::creditOnce(&sceneObject()->root(), earned);
    MoneyText->setText(host::text::moneyText(earned));
}

void GameAndPage::Restart() {
    if (resrartClicket) return;
    // Set before the load starts, so a second click while the scene is loading returns at the top.
    resrartClicket = true;
    ButtonSounds::click();
    // The active scene's name is read here, so the same code restarts whichever battle is running.
    Quorvan::SceneLoader::loadSceneAsync(sceneObject()->world().activeSceneName());
    if (LoadingSlider) LoadingSlider->show();
    StatisticsUtil::trackEvent("restart_battle_" + difficultyName() + "_" +
                               GameControl::Instance().currentGameTimerValue);
}

void GameAndPage::BackToMainMenu() {
    if (backToMainMenuClicket) return;
    backToMainMenuClicket = true;
    ButtonSounds::click();
    Quorvan::SceneLoader::loadSceneAsync(kMenuScene);
    if (LoadingSlider) LoadingSlider->show();
}

void GameAndPage::BuyWithMoney() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    // A balance equal to the price is enough. Without settings the purchase fails before anything
    // is changed.
    if (!settings || settings->money() < timePrice) {
        ButtonSounds::fail();
        return;
    }
    ButtonSounds::purchase();
    settings->money(settings->money() - timePrice);
    // Assigned, not added; GameManager::ClockTick passes the seconds to the clock and sets the
    // field back to 0, so one purchase counts once.
    GameControl::Instance().addBattleTimer = getTimeSize;
    host::trace::emit("buy_time", {{"price", timePrice}, {"seconds", getTimeSize}, {"money", settings->money()}});
    sceneObject()->setActive(false);
    // Undoes the scale of 0 set by GameManager::TimeEnd.
    GamePauseSetting::instance().TimeScale(1);
    StatisticsUtil::trackEvent("buy_time_with_money_" + difficultyName());
}

void GameAndPage::GetWithAds() {
    if (host::NetworkReachability::reachable() != host::NetworkReachability::Status::NotReachable) {
        StatisticsUtil::trackEvent("buy_time_with_ad_" + difficultyName());
        ButtonSounds::purchase();
    } else {
        ButtonSounds::fail();
    }
}

const host::MethodTable& GameAndPage::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<GameAndPage>({{"Restart", &GameAndPage::Restart},
                                            {"BackToMainMenu", &GameAndPage::BackToMainMenu},
                                            {"BuyWithMoney", &GameAndPage::BuyWithMoney},
                                            {"GetWithAds", &GameAndPage::GetWithAds}},
                                           Behaviour::methods());
    return table;
}

void GameAndPage::reflect(host::Reflector<GameAndPage>& r) {
    r.field("LoadingSlider", &GameAndPage::LoadingSlider)
        .field("ScroeText", &GameAndPage::ScroeText)
        .field("Timetext", &GameAndPage::Timetext)
        .field("MoneyText", &GameAndPage::MoneyText)
        .field("timePriceText", &GameAndPage::timePriceText)
        .field("timePrice", &GameAndPage::timePrice)
        .field("getTimeSize", &GameAndPage::getTimeSize)
        .field("GeneralUi", &GameAndPage::GeneralUi)
        .field("GeneralUIControll", &GameAndPage::GeneralUIControll)
        .field("resrartClicket", &GameAndPage::resrartClicket)
        .field("backToMainMenuClicket", &GameAndPage::backToMainMenuClicket);
}

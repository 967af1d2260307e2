/*
 * Runs the menu's selection pages and keeps what is shown in step with the settings store and
 * GameControl. Start-up makes missing models and cards, binds the buttons, then applies the first
 * page, difficulty, battlefield and tank through the same helpers that the clicks use. In the
 * garage, showModel sets the browsed model, CurrentTankInformation then reads its parameters and
 * refreshes padlock and buttons, and only after that can the tank be bought or chosen. That order
 * matters because the later steps work on the shared current... fields and not on an index passed
 * to them.
 */
#include "menu/MainMenuSelection.h"

#include <string>

#include "host/audio/AudioClip.h"
#include "host/core/SceneObject.h"
#include "host/core/Transform.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "menu/BattlefieldCards.h"
#include "menu/Battlefields.h"
#include "menu/GarageModels.h"
#include "menu/GroupButton.h"
#include "menu/TankWorlds.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/StatisticsUtil.h"
#include "tanks/GarageTankParameters.h"

namespace {

void setShown(const host::Ref<host::SceneObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

// Null for a missing tab or one without children, so callers must test the result.
host::SceneObject* highlightOf(const host::Ref<GroupButton>& tab) {
    if (!tab || !tab->transform() || tab->transform()->childCount() == 0) return nullptr;
    return tab->transform()->child(0)->sceneObject();
}

void onClickOf(host::SceneObject* object, std::function<void()> action) {
    if (!object) return;
    if (auto* button = object->getComponent<host::Button>()) button->onClick.addListener(std::move(action));
}

}  // namespace

void MainMenuSelection::OnStart() {
    if (tankContents && tankContents->transform().childCount() == 0) GarageModels::build(*tankContents);
    const int firstWorld = startWorld();
    // The cards have to exist before bindButtons, which attaches a click to each entry of this
    // vector.
    if (worldSelectionPage.empty() && battlefieldCards) worldSelectionPage = battlefieldCards->cards(firstWorld);
    bindButtons();
    // Finds the price label before the first battleOrBuye call, which colours it.
    GetParameters();
    changePage(0, true);
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    changeDifficulty(settings ? settings->difficultyLevel() : 1);
    // The cards were made with this one in front and currentWorldID is still -1, so this records
    // the choice without swapping places.
    onChangeWorld(firstWorld);
    // The first model is the starter: bought at once on a first run when affordable.
    CurrentTankInformation();
    // currentTankButton is still 0 here, so the purchase applies to the first model; the stored
    // one is shown afterwards.
    if (!BuyedOrNote()) buyBrowsed();
    const int count = tankContents ? tankContents->transform().childCount() : 0;
    // A stored index past the garage (an older or edited store) is clamped into it.
    showModel(settings ? settings->currentTankIndexWithin(count) : 0);
    // showModel changed the model but not its parameters. They are read again so that the choice
    // below tests the purchase of the tank on show.
    CurrentTankInformation();
    // What the garage shows is what PLAY takes into battle, from any page.
    chooseShownIfBought();
}

// Every visit starts at Winter (else the first battlefield).
int MainMenuSelection::startWorld() const {
    const Quorvan::Battlefields* list = Quorvan::Battlefields::instance();
    const int winter = list ? list->indexOf(toString(TankWorlds::Winter)) : -1;
    return winter >= 0 ? winter : 0;
}

void MainMenuSelection::bindButtons() {
    for (std::size_t i = 0; i < selectionButtons.size(); ++i) {
        // Listens to the tab's clickEvent and not to its button, because GroupButton clears the
        // button's code-added listeners when it is created.
        if (selectionButtons[i])
            selectionButtons[i]->clickEvent.addListener([this, i] { onActivatePage(static_cast<int>(i)); });
    }
    for (std::size_t i = 0; i < difficultyButtons.size(); ++i) {
        // The highlight image sits on the button or inside it.
        if (!difficultyButtons[i]) continue;
        auto* button = difficultyButtons[i]->getComponentInParent<host::Button>(true);
        // Levels count from 1 and the array from 0, so the button at index 2 sets level 3.
        if (button) button->onClick.addListener([this, i] { onSetDifficulty(static_cast<int>(i) + 1); });
    }
    for (std::size_t i = 0; i < worldSelectionPage.size(); ++i)
        onClickOf(worldSelectionPage[i].get(), [this, i] { onChangeWorld(static_cast<int>(i)); });
    // Both buttons share one handler, which decides between buying and choosing from the purchase
    // state.
    onClickOf(BuyButton.get(), [this] { onTankSelection(); });
    onClickOf(BattleButton.get(), [this] { onTankSelection(); });
    if (nextTankButton) nextTankButton->onClick.addListener([this] { onNextButton(true); });
    if (previousTankButton) previousTankButton->onClick.addListener([this] { onNextButton(false); });
}

void MainMenuSelection::GetParameters() {
    if (BuyButton && BuyButton->transform().childCount() > 0)
        textBuy = BuyButton->transform().child(0)->sceneObject()->getComponent<host::Text>();
}

// With closeCurrentPage, the open page and its highlight are hidden and id becomes the open page.
// Without it, id is ignored and the current page is shown again: with page 0 open, (2, true) moves
// to page 2, while (2, false) stays on page 0. Ids outside the vectors yield empty references,
// which the steps below skip.
void MainMenuSelection::changePage(int id, bool closeCurrentPage) {
    auto pageAt = [this](int i) -> host::Ref<host::SceneObject> {
        return i >= 0 && i < static_cast<int>(selectionPages.size()) ? selectionPages[i]
                                                                     : host::Ref<host::SceneObject>{};
    };
    auto tabAt = [this](int i) -> host::Ref<GroupButton> {
        return i >= 0 && i < static_cast<int>(selectionButtons.size()) ? selectionButtons[i] : host::Ref<GroupButton>{};
    };
    if (currentActiveID != -1 && closeCurrentPage) {
        setShown(pageAt(currentActiveID), false);
        if (host::SceneObject* highlight = highlightOf(tabAt(currentActiveID))) highlight->setActive(false);
    }
    if (closeCurrentPage)
        currentActiveID = id;
    else
        id = currentActiveID;
    setShown(pageAt(id), true);
    const host::Ref<GroupButton> tab = tabAt(currentActiveID);
    if (host::SceneObject* highlight = highlightOf(tab)) highlight->setActive(true);
    // enable() sets the looks without raising clickEvent, so it doesn't lead back into
    // onActivatePage.
    if (tab) tab->enable();
}

void MainMenuSelection::onActivatePage(int id) {
    playClick();
    changePage(id, true);
}

// Shows a page in addition to the open one. currentActiveID is left alone, so the selected tab
// stays that of the page already open.
void MainMenuSelection::onOnlyActivatePage(int id) {
    playClick();
    if (id >= 0 && id < static_cast<int>(selectionPages.size())) setShown(selectionPages[id], true);
    changePage(id, false);
}

// Toggles a page: a visible one is hidden at once, a hidden one appears after kPageCloseDelay. The
// page is remembered first because the delayed call takes no argument.
void MainMenuSelection::PageCloser(host::SceneObject* closing) {
    page = closing;
    if (!closing) return;
    if (closing->activeSelf())
        closing->setActive(false);
    else
        invoke("checkAnimationTime", kPageCloseDelay);
}

void MainMenuSelection::checkAnimationTime() {
    // Flips the state the page has when the delay ends, not the one it had when the call was
    // scheduled.
    if (page) page->setActive(!page->activeSelf());
}

void MainMenuSelection::onSetDifficulty(int difficultyLevel) {
    playClick();
    changeDifficulty(difficultyLevel);
}

void MainMenuSelection::changeDifficulty(int level) {
    // Index i stands for level i + 1: level 2 enables only the images at index 1. A level outside
    // 1 to 3 enables none.
    for (int i = 0; i < 3; ++i) {
        const bool chosen = level == i + 1;
        if (difficultyButtons[i]) difficultyButtons[i]->setEnabled(chosen);
        if (difficultyGreenImages[i]) difficultyGreenImages[i]->setEnabled(chosen);
    }
    applyDifficulty(level);
}

// Static and free of widgets, so it also works without a menu. GameControl is updated even when
// there is no settings store.
void MainMenuSelection::applyDifficulty(int level) {
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) settings->difficultyLevel(level);
    GameControl& control = GameControl::Instance();
    control.DifficultyLevel = static_cast<Quorvan::GameDifficulty>(level);
    // Level 3 gives 5, level 2 gives 4, and any other value falls back to 3. Both sides get the
    // same count.
    const int count = level == 3 ? 5 : level == 2 ? 4 : 3;
    control.setEnemyCount(std::to_string(count));
    control.setPlayerCount(std::to_string(count));
}

// Swaps the chosen card with the one in front and stores its scene name. Positions and sizes are
// copied from both cards before either is written; otherwise the second card would receive values
// already overwritten. Choosing the front card again writes its own values back.
void MainMenuSelection::onChangeWorld(int worldIndex) {
    if (worldSelectionPage.empty() || !worldSelectionPage[0]) return;
    playClick();
    if (worldIndex < 0 || worldIndex >= static_cast<int>(worldSelectionPage.size())) return;
    host::SceneObject* chosen = worldSelectionPage[worldIndex].get();
    auto* chosenRect = chosen ? chosen->getComponent<host::RectTransform>() : nullptr;
    if (chosenRect) {
        currentRectTransform = host::Vec3(chosenRect->anchoredPosition, 0.0f);
        currentRectSizeDelta = host::Vec3(chosenRect->sizeDelta, 0.0f);
    }
    // No card has been chosen on the first call, so there is nothing to swap with.
    host::SceneObject* old = currentWorldID != -1 ? worldSelectionPage[currentWorldID].get() : nullptr;
    auto* oldRect = old ? old->getComponent<host::RectTransform>() : nullptr;
    if (oldRect && chosenRect) {
        lastRectSizeDelta = host::Vec3(oldRect->sizeDelta, 0.0f);
        lastRectRectTransform = host::Vec3(oldRect->anchoredPosition, 0.0f);
        // The old card takes the chosen card's place in the drawing order before the chosen one
        // moves to the end.
        old->transform().setSiblingIndex(chosen->transform().siblingIndex());
        // Drawn on top of the others.
        if (const host::Transform* cards = chosen->transform().parent())
            chosen->transform().setSiblingIndex(cards->childCount() - 1);
        // With the default slots, the chosen card gets (-87, 3) and 192 x 182, and the old one
        // gets the chosen card's former column slot.
        chosenRect->anchoredPosition = host::Vec2(lastRectRectTransform);
        chosenRect->sizeDelta = host::Vec2(lastRectSizeDelta);
        oldRect->anchoredPosition = host::Vec2(currentRectTransform);
        oldRect->sizeDelta = host::Vec2(currentRectSizeDelta);
    }
    currentWorldID = worldIndex;
    const Quorvan::Battlefields* list = Quorvan::Battlefields::instance();
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    // Cards placed by the scene may outnumber the list; a card beyond its end still swaps, but no
    // name is stored.
    if (settings && list && worldIndex < static_cast<int>(list->battlefields.size())) {
        settings->CurrentWorldName(list->battlefields[static_cast<std::size_t>(worldIndex)].scene);
        if (worldNameText) worldNameText->setText(settings->CurrentWorldName());
    }
}

// Null for an index outside the children, which also covers an empty or absent garage.
host::SceneObject* MainMenuSelection::model(int index) const {
    if (!tankContents || index < 0 || index >= tankContents->transform().childCount()) return nullptr;
    return tankContents->transform().child(index)->sceneObject();
}

// Leaves exactly the model at index active. An index outside the garage hides them all and makes
// currentTankModel null. Parameters are not touched, so CurrentTankInformation has to follow.
void MainMenuSelection::showModel(int index) {
    const int count = tankContents ? tankContents->transform().childCount() : 0;
    for (int i = 0; i < count; ++i) model(i)->setActive(i == index);
    currentTankButton = index;
    currentTankModel = model(index);
}

void MainMenuSelection::onNextButton(bool revers) {
    playClick();
    if (currentTankModel) currentTankModel->setActive(false);
    tankCount = tankContents ? tankContents->transform().childCount() : 0;
    if (tankCount == 0) return;
    int next = revers ? currentTankButton + 1 : currentTankButton - 1;
    // Browsing wraps at both ends: with 5 models, next from 4 gives 5 and becomes 0, previous from
    // 0 gives -1 and becomes 4.
    if (next >= tankCount) next = 0;
    if (next < 0) next = tankCount - 1;
    showModel(next);
    CurrentTankInformation();
    // The browsed position is stored even for a tank not bought; the chosen name changes only
    // through the purchase check below.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) settings->currentTankIndex(next);
    chooseShownIfBought();
}

void MainMenuSelection::chooseShownIfBought() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    const GarageTankParameters* tank = currentTankParameters.get();
    // Name and ID come from the parameters but the stored name from the model, so both fields must
    // describe the same tank when this runs.
    if (!settings || !tank || !currentTankModel || !settings->CheckIfPurchased(tank->tankName, tank->ID)) return;
    settings->currentTankName(currentTankModel->name());
}

void MainMenuSelection::CurrentTankInformation() {
    host::SceneObject* shown = model(currentTankButton);
    currentTankParameters = shown ? shown->getComponent<GarageTankParameters>() : nullptr;
    // GameControl follows the browsed tank, bought or not, and gets null when no model is shown.
    GameControl::Instance().currentSelectionTank = currentTankParameters;
    BuyedOrNote();
}

bool MainMenuSelection::BuyedOrNote() {
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    const GarageTankParameters* tank = currentTankParameters.get();
    // Without settings or parameters the tank counts as not bought, so the padlock is shown.
    const bool bought = settings && tank && settings->CheckIfPurchased(tank->tankName, tank->ID);
    setShown(Lock, !bought);
    // Must follow the padlock update, since battleOrBuye reads the bought state from Lock itself.
    battleOrBuye();
    return bought;
}

void MainMenuSelection::battleOrBuye() {
    // With no padlock object the tank counts as unlocked, and the battle button is shown.
    const bool locked = Lock && Lock->activeSelf();
    setShown(BuyButton, locked);
    setShown(BattleButton, !locked);
    if (!locked || !textBuy) return;
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    const int price = currentTankParameters ? currentTankParameters->price : 0;
    // Having exactly the price is enough: 500 money for a price of 500 gives the affordable
    // colour, 499 the other.
    textBuy->color = settings && settings->money() < price ? kUnaffordableColor : kAffordableColor;
}

void MainMenuSelection::onTankSelection() {
    // Read again first, so that buying or choosing acts on the model now browsed.
    CurrentTankInformation();
    GarageTankParameters* tank = currentTankParameters.get();
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (!tank || !settings) return;
    if (settings->CheckIfPurchased(tank->tankName, tank->ID)) {
        if (host::SceneObject* shown = model(currentTankButton)) settings->currentTankName(shown->name());
        return;
    }
    // A tank just bought becomes the chosen one without a second click.
    if (buyBrowsed()) chooseShownIfBought();
}

// Relies on currentTankParameters being up to date. Sounds are optional: without SoundEffects the
// purchase goes through silently.
bool MainMenuSelection::buyBrowsed() {
    GarageTankParameters* tank = currentTankParameters.get();
    Quorvan::GameSettings* settings = Quorvan::GameSettings::instance();
    if (!tank || !settings) return false;
    SoundEffects* sound = SoundEffects::instance();
    // The key and the payment in one transaction; refused when short of money or unreadable.
    if (!settings->buyTank(tank->tankName, tank->ID, tank->price)) {
        if (sound) sound->playSoundInspector(sound->buttonClickFail);
        return false;
    }
    if (sound) sound->playSoundInspector(sound->tankBuySound);
    // Purchase state has changed, so the padlock goes and the battle button replaces the buy
    // button.
    BuyedOrNote();
    // The event carries the model's position, not its tank ID: the third model sends "buy_tank_2".
    StatisticsUtil::trackEvent("buy_tank_" + std::to_string(currentTankButton));
    return true;
}

void MainMenuSelection::PlaySound(const host::Ref<host::AudioClip>& clip) {
    if (SoundEffects* sound = SoundEffects::instance()) sound->playSoundInspector(clip);
}

void MainMenuSelection::playClick() {
    if (SoundEffects* sound = SoundEffects::instance()) PlaySound(sound->buttonClick);
}

// Lists the methods that can be called by name, on top of those of Behaviour. "PageCloser" maps to
// closePage, which takes no argument and passes on the stored page.
const host::MethodTable& MainMenuSelection::methods() const {
    static const host::MethodTable table =
        host::MethodTable::of<MainMenuSelection>({{"checkAnimationTime", &MainMenuSelection::checkAnimationTime},
                                                  {"onTankSelection", &MainMenuSelection::onTankSelection},
                                                  {"PageCloser", &MainMenuSelection::closePage}},
                                                 Behaviour::methods());
    return table;
}

// The strings are the names the fields are known by in data, so renaming a member must not change
// them. Fields left out, such as textBuy and currentWorldID, are set while the menu runs.
void MainMenuSelection::reflect(host::Reflector<MainMenuSelection>& r) {
    r.field("selectionPages", &MainMenuSelection::selectionPages)
        .field("tankContents", &MainMenuSelection::tankContents)
        .field("selectionButtons", &MainMenuSelection::selectionButtons)
        .field("BattleButton", &MainMenuSelection::BattleButton)
        .field("BuyButton", &MainMenuSelection::BuyButton)
        .field("difficultyButtons", &MainMenuSelection::difficultyButtons)
        .field("difficultyGreenImages", &MainMenuSelection::difficultyGreenImages)
        .field("worldSelectionPage", &MainMenuSelection::worldSelectionPage)
        .field("battlefieldCards", &MainMenuSelection::battlefieldCards)
        .field("worldNameText", &MainMenuSelection::worldNameText)
        .field("Lock", &MainMenuSelection::Lock)
        .field("page", &MainMenuSelection::page)
        .field("nextTankButton", &MainMenuSelection::nextTankButton)
        .field("previousTankButton", &MainMenuSelection::previousTankButton);
}

/*
 * Drives the garage menu through its button handlers and checks tank browsing and buying,
 * difficulty, battlefield cards and tabs. Each test loads the menu scene, presses, and compares
 * three places that have to agree: what the menu shows, what GameSettings stores and what
 * GameControl holds for the battle. Loading the menu again stands for the next visit, which shows
 * what survives in the settings and what starts afresh.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "game/menu/MenuTestWorld.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/RectTransform.h"
#include "host/ui/Text.h"
#include "menu/BattlefieldCards.h"
#include "menu/Battlefields.h"
#include "menu/GroupButton.h"
#include "menu/MainMenuSelection.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/GarageTankParameters.h"

namespace {

using Quorvan::GameSettings;

class MainMenuSelectionTest : public game_test::MenuTestWorld {
protected:
    GameSettings& settings() { return *GameSettings::instance(); }
    // Looked up on every call, so it gives the menu of the current visit. A reference kept in a
    // local, such as m below, belongs to the visit it was taken in and is not used after another
    // loadMenu().
    MainMenuSelection& menu() { return only<MainMenuSelection>(); }
    const GarageTankParameters& browsed() { return *menu().currentTankParameters; }
    // A null object counts as not shown. Only the object's own flag is read, so an inactive parent
    // makes no difference.
    bool shown(host::SceneObject* object) { return object && object->activeSelf(); }
    std::vector<std::string> events() { return host::Analytics::instance().sentEvents(); }
};

TEST_F(MainMenuSelectionTest, FirstVisitBuysTheStarterWithTheStartingMoneyAndALaterVisitKeepsIt) {
    loadMenu();
    // This is the balance after the starter was bought, so the second visit must find the same
    // 500: a repeated purchase would lower it or add a second event.
    EXPECT_EQ(settings().money(), 500);
    EXPECT_TRUE(settings().CheckIfPurchased("M3A3 Stuart", 4));
    EXPECT_EQ(events(), std::vector<std::string>{"android_buy_tank_0"});
    // The stored name has its own numbering: the model at index 0 is "Tank_player (5)" and the one
    // at index 1 is "Tank_player (6)", while the purchase event carries the index.
    EXPECT_EQ(settings().currentTankName(), "Tank_player (5)");
    EXPECT_FALSE(shown(menu().Lock.get()));
    EXPECT_TRUE(shown(menu().BattleButton.get()));

    loadMenu();  // the menu again, as after a battle
    EXPECT_EQ(settings().money(), 500);
    EXPECT_EQ(events().size(), 1u);
    EXPECT_EQ(settings().currentTankName(), "Tank_player (5)");
}

TEST_F(MainMenuSelectionTest, BrowsingWrapsAtBothEndsShowsOneModelAndStoresTheIndex) {
    loadMenu();
    MainMenuSelection& m = menu();
    // False steps back and true steps forward. Six models have the indices 0 to 5, so back from 0
    // gives 5 and forward from 5 gives 0.
    m.onNextButton(false);
    EXPECT_EQ(m.currentTankButton, 5);
    EXPECT_EQ(browsed().tankName, "M35 GMC");
    EXPECT_EQ(settings().currentTankIndex(), 5);
    m.onNextButton(true);
    EXPECT_EQ(m.currentTankButton, 0);
    m.onNextButton(true);
    EXPECT_EQ(m.currentTankButton, 1);
    int visible = 0;
    for (int i = 0; i < m.tankContents->transform().childCount(); ++i)
        visible += m.tankContents->transform().child(i)->sceneObject()->activeSelf() ? 1 : 0;
    EXPECT_EQ(visible, 1);
    // The shared battle state has to follow the browsed model, bought or not.
    EXPECT_EQ(GameControl::Instance().currentSelectionTank.get(), m.currentTankParameters.get());

    // The next visit shows the stored model, still locked.
    loadMenu();
    // Browsing alone stores the index, so the unbought model at 1 comes back on the next visit.
    EXPECT_EQ(menu().currentTankButton, 1);
    EXPECT_TRUE(shown(menu().Lock.get()));
    EXPECT_TRUE(shown(menu().BuyButton.get()));
}

TEST_F(MainMenuSelectionTest, BuyingWithExactlyThePriceLeavesNothingAndChoosesTheShownTank) {
    loadMenu();
    MainMenuSelection& m = menu();
    m.onNextButton(true);  // M4 Duplex, 4500
    ASSERT_EQ(browsed().price, 4500);

    m.onTankSelection();  // 500 is not enough: nothing changes
    EXPECT_EQ(settings().money(), 500);
    EXPECT_TRUE(shown(m.BuyButton.get()));
    EXPECT_EQ(m.textBuy->color, MainMenuSelection::kUnaffordableColor);

    // Replaces the balance: added to the 500 it would make 5000, and the purchase would leave 500
    // instead of 0.
    settings().money(4500);
    m.onTankSelection();
    EXPECT_EQ(settings().money(), 0);
    EXPECT_FALSE(shown(m.Lock.get()));
    EXPECT_FALSE(shown(m.BuyButton.get()));
    EXPECT_TRUE(shown(m.BattleButton.get()));
    EXPECT_EQ(events().back(), "android_buy_tank_1");
    EXPECT_EQ(settings().currentTankName(), "Tank_player (6)");

    m.onTankSelection();  // the battle button on a bought tank spends nothing
    EXPECT_EQ(settings().currentTankName(), "Tank_player (6)");
    EXPECT_EQ(settings().money(), 0);
}

// PLAY from the difficulty or battlefield page takes the tank the garage shows, when bought.
TEST_F(MainMenuSelectionTest, TheChosenTankIsTheBoughtTankTheGarageShowsOnEveryVisit) {
    loadMenu();
    settings().money(4500);
    menu().onNextButton(true);
    menu().onTankSelection();  // buys M4 Duplex
    // No press on the battle button is needed: browsing to a bought tank already makes it the
    // choice.
    menu().onNextButton(false);
    EXPECT_EQ(settings().currentTankName(), "Tank_player (5)");
    menu().onNextButton(true);
    EXPECT_EQ(settings().currentTankName(), "Tank_player (6)");

    loadMenu();  // back from a battle: the garage shows the stored M4 Duplex, and it is the choice
    EXPECT_EQ(menu().currentTankButton, 1);
    EXPECT_EQ(settings().currentTankName(), "Tank_player (6)");

    // The shown model and the chosen tank part here: the garage comes back on the locked M4A1,
    // while the stored name still points to the last bought tank that was shown.
    menu().onNextButton(true);  // M4A1, not bought: the choice stays
    loadMenu();
    EXPECT_TRUE(shown(menu().Lock.get()));
    EXPECT_EQ(settings().currentTankName(), "Tank_player (6)");
    EXPECT_EQ(settings().money(), 0);
}

TEST_F(MainMenuSelectionTest, DifficultyMarksOneButtonAndSetsTheCounts) {
    loadMenu();
    struct Case {
        int level, enemies;
    };
    // Levels 1 to 3 give 3, 4 and 5 enemies and 2 for playerCount each time, as 3 - 1, 4 - 2 and 5
    // - 3. Level 7 is outside the range: the enemies fall back to 3, the stored level is held at
    // 3, and no button is marked, since i + 1 never reaches 7.
    for (const Case c : {Case{1, 3}, Case{2, 4}, Case{3, 5}, Case{7, 3}}) {
        menu().onSetDifficulty(c.level);
        EXPECT_EQ(GameControl::Instance().enemyCount, c.enemies) << c.level;
        EXPECT_EQ(GameControl::Instance().playerCount, c.enemies - c.level) << c.level;
        EXPECT_EQ(settings().difficultyLevel(), std::clamp(c.level, 1, 3));  // stored within 1..3
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(menu().difficultyButtons[i]->enabled(), c.level == i + 1);
            EXPECT_EQ(menu().difficultyGreenImages[i]->enabled(), c.level == i + 1);
        }
    }
}

// The cards are made from the battlefield list: one per entry, captioned and pictured by it.
TEST_F(MainMenuSelectionTest, TheChosenCardTradesPlacesWithTheFrontCardStartingAtWinter) {
    loadMenu();
    MainMenuSelection& m = menu();
    const Quorvan::Battlefields& list = *Quorvan::Battlefields::instance();
    ASSERT_EQ(m.worldSelectionPage.size(), list.battlefields.size());
    // Card i belongs to list entry i, and its object is named after the entry's scene;
    // onChangeWorld() takes the same index.
    for (std::size_t i = 0; i < list.battlefields.size(); ++i) {
        const BattlefieldEntry& entry = list.battlefields[i];
        const host::Transform* found = m.battlefieldCards->transform()->find("Card" + entry.scene);
        ASSERT_NE(found, nullptr) << entry.scene;
        host::SceneObject& card = *found->sceneObject();
        EXPECT_EQ(&card, m.worldSelectionPage[i].get());
        EXPECT_EQ(card.transform().find("Name")->sceneObject()->getComponent<host::Text>()->text(), entry.title);
        EXPECT_EQ(card.transform().find("Picture")->sceneObject()->getComponent<host::Image>()->sprite.texture,
                  entry.card.texture);
    }
    auto rectOf = [&](int i) { return m.worldSelectionPage[i]->getComponent<host::RectTransform>(); };
    // Picks a card that is not Winter wherever Winter stands in the list: index 0 when Winter is
    // at 1, otherwise index 1. The list needs at least two entries for this.
    const int winter = list.indexOf("Winter"), other = winter == 1 ? 0 : 1;
    const std::string otherScene = list.battlefields[static_cast<std::size_t>(other)].scene;
    EXPECT_EQ(m.currentWorldID, winter);
    EXPECT_EQ(m.worldNameText->text(), "Winter");
    // Copied before the press, because the swap overwrites both cards' positions and sizes.
    const host::Vec2 front = rectOf(winter)->anchoredPosition, frontSize = rectOf(winter)->sizeDelta;
    const host::Vec2 side = rectOf(other)->anchoredPosition, sideSize = rectOf(other)->sizeDelta;
    EXPECT_GT(frontSize.y, sideSize.y);

    m.onChangeWorld(other);
    EXPECT_EQ(rectOf(other)->anchoredPosition, front);
    EXPECT_EQ(rectOf(other)->sizeDelta, frontSize);
    EXPECT_EQ(rectOf(winter)->anchoredPosition, side);
    EXPECT_EQ(rectOf(winter)->sizeDelta, sideSize);
    // The chosen card moves to the last place among its siblings, yet worldSelectionPage keeps the
    // list order, so the index still finds it.
    EXPECT_EQ(m.worldSelectionPage[other]->transform().siblingIndex(), static_cast<int>(list.battlefields.size()) - 1);
    EXPECT_EQ(settings().CurrentWorldName(), otherScene);
    EXPECT_EQ(m.worldNameText->text(), otherScene);

    // Swapping a card with itself must not disturb the layout, so both cards are checked again.
    m.onChangeWorld(other);  // the front card with itself: nothing moves
    EXPECT_EQ(rectOf(other)->anchoredPosition, front);
    EXPECT_EQ(rectOf(winter)->anchoredPosition, side);

    loadMenu();  // every visit starts at Winter
    EXPECT_EQ(settings().CurrentWorldName(), "Winter");
}

TEST_F(MainMenuSelectionTest, TabsOpenOnePageAndTheOpenTabCannotBeClicked) {
    loadMenu();
    MainMenuSelection& m = menu();
    m.onActivatePage(2);
    // Page 2 alone is active and button 2 alone is locked; the other three tabs stay clickable.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(m.selectionPages[i]->activeSelf(), i == 2) << i;
        EXPECT_EQ(m.selectionButtons[i]->thisButton->interactable, i != 2) << i;
    }
}

}  // namespace

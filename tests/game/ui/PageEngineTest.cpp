/*
 * Checks how a page engine shows and hides the pages in its list by the class they belong to. The
 * fixture builds one engine over four pages, of which only the game page starts shown, and the
 * tests read the result from the active flag of each page's object. Changing to a kind sets every
 * listed page, while show and hide touch only the first match. The later tests reach the engine
 * through pages and a menu controller, and cover a page without an engine and a destroyed page.
 */
#include <gtest/gtest.h>

#include "flow/GameMenuController.h"
#include "flow/GameUIPage.h"
#include "flow/PausePage.h"
#include "flow/WinPage.h"
#include "host/core/World.h"
#include "ui/PageEngineScript.h"

namespace {

using namespace Quorvan::UI;

// Left open for derivation so that a lookup by a middle class can be tested: DerivedPage is found
// both as itself and as a BasePage.
class BasePage : public AbstractUIScript {};
class DerivedPage final : public BasePage {};
// Never added to the engine, so asking for it exercises the case without a match.
class UnusedPage final : public AbstractUIScript {};

// A UI root with a page engine over four pages; the engine's object starts inactive so that
// its page list is filled before its creation step.
class PageEngineTest : public ::testing::Test {
protected:
    PageEngineTest() {
        root = &world.createObject("UI");
        root->setActive(false);
        engine = &root->addComponent<PageEngineScript>();
        game = &add<GameUIPage>("Game", true);
        pause = &add<PausePage>("Pause", false);
        win = &add<WinPage>("Win", false);
        derived = &add<DerivedPage>("Derived", false);
        // The order matters to the tests: show and hide take the first match, so game answers for
        // AbstractUIScript and derived, in last place, for BasePage.
        engine->pages = {game, pause, win, derived};
        root->setActive(true);
    }

    // Parents the page to root, so root must exist first. It does not put the page in the engine's
    // list.
    template <class T>
    T& add(const char* name, bool active) {
        host::SceneObject& o = world.createObject(name, &root->transform());
        o.setActive(active);
        return o.addComponent<T>();
    }

    static bool shown(const AbstractUIScript* page) { return page->sceneObject()->activeSelf(); }

    // Declared before the pointers below, which only refer to objects living in this world.
    host::World world{1};
    host::SceneObject* root = nullptr;
    PageEngineScript* engine = nullptr;
    GameUIPage* game = nullptr;
    PausePage* pause = nullptr;
    WinPage* win = nullptr;
    DerivedPage* derived = nullptr;
};

TEST_F(PageEngineTest, CreationGivesEveryPageItsEngineActiveOrNot) {
    // The casts give the braced list a single element type; four different pointer types could not
    // be deduced.
    for (AbstractUIScript* page : {static_cast<AbstractUIScript*>(game), static_cast<AbstractUIScript*>(pause),
                                   static_cast<AbstractUIScript*>(win), static_cast<AbstractUIScript*>(derived)}) {
        EXPECT_EQ(page->pageEngine.get(), engine);
    }
}

TEST_F(PageEngineTest, ChangeShowsTheKindAndHidesTheRest) {
    engine->change<PausePage>();
    EXPECT_FALSE(shown(game));
    EXPECT_TRUE(shown(pause));
    EXPECT_FALSE(shown(win));
    EXPECT_FALSE(shown(derived));
    engine->change<UnusedPage>();  // no page of the kind: all hidden
    for (const auto& page : engine->pages) EXPECT_FALSE(shown(page.get()));
    engine->change<AbstractUIScript>();  // every page is of the base kind
    for (const auto& page : engine->pages) EXPECT_TRUE(shown(page.get()));
}

TEST_F(PageEngineTest, ShowAndHideActOnTheFirstPageOfTheKind) {
    EXPECT_EQ(engine->show<GameUIPage>(), game);  // already active: stays and is returned
    EXPECT_TRUE(shown(game));
    EXPECT_EQ(engine->show<UnusedPage>(), nullptr);
    engine->hide<WinPage>();  // already hidden
    EXPECT_FALSE(shown(win));
    EXPECT_EQ(engine->show<WinPage>(), win);
    EXPECT_TRUE(shown(win));
    EXPECT_TRUE(shown(game));  // others untouched
    engine->hide<GameUIPage>();
    EXPECT_FALSE(shown(game));
    EXPECT_TRUE(shown(win));
    // The game page was hidden just above, so its return shows that the search starts at the
    // front, and the pause page staying hidden shows that it stops there.
    engine->show<AbstractUIScript>();  // the first of the base kind only
    EXPECT_TRUE(shown(game));
    EXPECT_FALSE(shown(pause));
}

TEST_F(PageEngineTest, DerivedClassesCountAsTheirBaseKind) {
    EXPECT_EQ(engine->show<BasePage>(), derived);
    EXPECT_TRUE(shown(derived));
    engine->hide<BasePage>();
    EXPECT_FALSE(shown(derived));
    engine->change<BasePage>();
    EXPECT_TRUE(shown(derived));
    EXPECT_FALSE(shown(game));
}

TEST_F(PageEngineTest, PagesChangeThroughTheirEngine) {
    // Shown first so that the check for a hidden pause page below proves a change.
    pause->show();
    EXPECT_EQ(pause->sceneObject()->sendMessage("onContinue"), 1);
    EXPECT_TRUE(shown(game));
    EXPECT_FALSE(shown(pause));

    // This controller is not one of the engine's pages, so it gets its engine only through
    // setPageEngine.
    auto& menu = world.createObject("Menu").addComponent<GameMenuController>();
    menu.showWinPage();  // no engine set: nothing
    EXPECT_FALSE(shown(win));
    menu.setPageEngine(engine);
    EXPECT_EQ(menu.sceneObject()->sendMessage("showWinPage"), 1);
    EXPECT_TRUE(shown(win));
    EXPECT_FALSE(shown(game));
}

// The loose page is created after the engine's creation step and is not in its list, so its engine
// reference stays empty.
TEST_F(PageEngineTest, ChangePageWithoutEngineDoesNothing) {
    auto& loose = add<PausePage>("Loose", true);
    loose.changePage<GameUIPage>();
    EXPECT_TRUE(shown(game));
    EXPECT_TRUE(shown(&loose));
    EXPECT_FALSE(loose.pageEngine);
}

TEST_F(PageEngineTest, DestroyedSlotsAreSkipped) {
    // From here on the fixture's win pointer must not be dereferenced; the test asks the engine
    // for the page by kind instead.
    world.destroy(*win->sceneObject());
    world.tick(0.02f);
    engine->change<PausePage>();
    EXPECT_TRUE(shown(pause));
    EXPECT_EQ(engine->show<WinPage>(), nullptr);
}

}  // namespace

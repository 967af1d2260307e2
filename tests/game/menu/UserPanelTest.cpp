/*
 * Checks, on the loaded menu, that confirming a typed nickname leaves the field and the settings
 * with the same name, whether the text was accepted or refused.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/menu/MenuTestWorld.h"
#include "host/core/SceneObject.h"
#include "host/ui/InputField.h"
#include "menu/UserPanel.h"
#include "state/GameSettings.h"

namespace {

class UserPanelTest : public game_test::MenuTestWorld {};

// The field never shows a name the store refused: after each confirmation it shows what is stored.
TEST_F(UserPanelTest, TheNicknameFieldShowsWhatIsStored) {
    loadMenu();
    auto& panel = only<UserPanel>();
    panel.sceneObject()->parentObject()->setActive(true);  // the player page
    game.run(1);
    ASSERT_TRUE(panel.Nickname);
    auto* field = panel.Nickname->getComponent<host::InputField>();
    ASSERT_NE(field, nullptr);
    Quorvan::GameSettings& settings = *Quorvan::GameSettings::instance();
    const std::string generated = settings.nickname();
    EXPECT_EQ(field->text(), generated);
    struct Case {
        const char* typed;
        std::string shown;
    };
    // The cases build on each other: "A" and the blanks leave the generated name, "  Bo " is
    // trimmed and stored, so the refused "é", one character in two bytes, falls back to "Bo" and
    // no longer to the generated name.
    for (const Case& c : {Case{"A", generated}, Case{"    ", generated}, Case{"  Bo ", "Bo"}, Case{"é", "Bo"}}) {
        SCOPED_TRACE(c.typed);
        field->setText(c.typed);
        panel.SetNickname();
        EXPECT_EQ(field->text(), c.shown);
        EXPECT_EQ(settings.nickname(), c.shown);
    }
}

}  // namespace

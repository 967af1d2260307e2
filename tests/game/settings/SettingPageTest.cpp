/*
 * Drives the settings page of the loaded menu through its buttons and sliders and checks what
 * reaches the stored settings, the analytics events and the engine's quality and audio levels. The
 * page is opened through the main menu's own handler and given a frame before it is looked at.
 * Settings written before the menu loads play the part of choices from an earlier session.
 */
#include <string>
#include <vector>

#include "flow/GameMainmenu.h"
#include "game/menu/MenuTestWorld.h"
#include "host/audio/AudioSource.h"
#include "host/audio/AudioSystem.h"
#include "host/platform/LogCapture.h"
#include "host/render/QualitySettings.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "settings/SettingPage.h"
#include "settings/SoundEffects.h"
#include "state/GameSettings.h"

namespace {

using Quorvan::GameSettings;
using Quorvan::UI::SettingPage;

// The settings page of the packaged menu, opened with its button.
class SettingPageTest : public game_test::MenuTestWorld {
protected:
    SettingPage& open() {
        GameMainmenu::Instance().Setting();
        game.run(1);
        return only<SettingPage>();
    }
    GameSettings& settings() { return *GameSettings::instance(); }
    std::vector<std::string> events() { return host::Analytics::instance().sentEvents(); }
    static host::Color colourOf(const SettingPage& page, int button) {
        return page.qualityButtons[button]->getComponent<host::Image>()->color;
    }
};

TEST_F(SettingPageTest, OpeningSendsNoQualityEventButAppliesTheStoredQuality) {
    // Stored before the menu exists, so the page meets it as an earlier choice. Quality 4 belongs
    // to button index 2, as quality 2 belongs to index 1 in the next test.
    settings().gameQuality(4);
    loadMenu();
    // Counted after the menu has loaded, so events sent while loading do not disturb the
    // comparison.
    const std::size_t before = events().size();
    SettingPage& page = open();
    EXPECT_TRUE(page.sceneObject()->activeSelf());
    EXPECT_EQ(events().size(), before);
    EXPECT_FALSE(page.QualityLoadProcess->activeSelf());
    EXPECT_EQ(page.currentButtonIndex, 2);
    EXPECT_EQ(colourOf(page, 2), host::Color(1.0f));
    EXPECT_EQ(host::QualitySettings::level(), 4);
}

TEST_F(SettingPageTest, AQualityEventAndTheBarOnlyForARealChange) {
    loadMenu();
    SettingPage& page = open();
    page.qualityButtons[1]->click();
    EXPECT_EQ(events().back(), "android_set_quality_intex_2");
    EXPECT_TRUE(page.QualityLoadProcess->activeSelf());
    EXPECT_EQ(colourOf(page, 1), host::Color(1.0f));
    EXPECT_EQ(colourOf(page, 0), host::Color(0.0f));
    EXPECT_EQ(settings().gameQuality(), 2);
    EXPECT_EQ(host::QualitySettings::level(), 2);

    // The count is taken after the first click's event, so a second event for the same button
    // would show as one more.
    const std::size_t sent = events().size();
    page.qualityButtons[1]->click();  // the highlighted one again
    EXPECT_EQ(events().size(), sent);

    game.run(240);  // the bar fills on its own and hides itself
    EXPECT_FALSE(page.QualityLoadProcess->activeSelf());
    EXPECT_TRUE(GameMainmenu::Instance().Changed);
}

TEST_F(SettingPageTest, TheMusicSliderAtZeroMutesAndMutingTwiceGivesTheSliderValueBack) {
    loadMenu();
    SettingPage& page = open();
    host::Slider& music = *page.musicSlider;
    music.setValue(0.0f);
    // The status flag is true while the music is muted: the slider at zero sets it, and 0.7 below
    // clears it.
    EXPECT_TRUE(settings().musicStatus());
    EXPECT_EQ(settings().musicVolume(), 0.0f);
    EXPECT_EQ(page.musicDisableImage->sprite.texture, page.disableMusicSprite.texture);

    music.setValue(0.7f);
    EXPECT_FALSE(settings().musicStatus());
    EXPECT_FLOAT_EQ(settings().musicVolume(), 0.7f);
    EXPECT_EQ(page.musicDisableImage->sprite.texture, page.enableMusicSprite.texture);

    // The first call mutes by storing volume 0, and the second stores the slider's 0.7 again. That
    // works because muting leaves the slider where it was.
    page.onChangeMusicStatus();
    EXPECT_EQ(settings().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(music.value(), 0.7f);  // the slider keeps its place while muted
    page.onChangeMusicStatus();
    EXPECT_FLOAT_EQ(settings().musicVolume(), 0.7f);
    game.run(1);  // the sound player applies what is stored
    EXPECT_FLOAT_EQ(SoundEffects::instance()->BackgroundMusic->volume(), 0.7f);

    // The sound slider works the same through the listener volume.
    page.volumeSlider->setValue(0.0f);
    game.run(1);
    EXPECT_TRUE(settings().audioStatus());
    EXPECT_EQ(host::AudioSystem::globalVolume(), 0.0f);
}

TEST_F(SettingPageTest, AStoredSoundMuteSilencesTheSceneWhenThePageShows) {
    // A volume of 0.8 together with a set mute flag: showing the page brings the stored volume
    // itself down to 0, as well as the listener's.
    settings().audioVolume(0.8f);
    settings().audioStatus(true);
    loadMenu();
    open();
    EXPECT_EQ(settings().audioVolume(), 0.0f);
    EXPECT_EQ(host::AudioSystem::globalVolume(), 0.0f);
}

TEST_F(SettingPageTest, ASecondSoundPlayerWhileTheFirstLivesIsAnErrorAndTakesOver) {
    loadMenu();
    host::LogCapture log;
    host::SceneObject& second = world.createObject("SecondPlayer");
    auto& player = second.addComponent<SoundEffects>();
    EXPECT_EQ(log.texts(spdlog::level::err), std::vector<std::string>{"Multiple instances of SoundEffects!"});
    EXPECT_EQ(SoundEffects::instance(), &player);

    // The same log capture is still running, so the count of one is the earlier error and the
    // reload has added none.
    loadMenu();  // a new scene's player after the old one is gone: no error
    EXPECT_EQ(log.texts(spdlog::level::err).size(), 1u);
}

}  // namespace

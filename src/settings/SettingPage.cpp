#include "settings/SettingPage.h"

#include <string>

#include "host/core/SceneObject.h"
#include "host/render/Camera.h"
#include "host/ui/Button.h"
#include "host/ui/Image.h"
#include "host/ui/Slider.h"
#include "host/ui/UiReflect.h"
#include "settings/QualityApply.h"
#include "settings/SoundEffects.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "state/StatisticsUtil.h"

namespace Quorvan::UI {

namespace {

// Takes the slider's old listener off, sets the stored value silently, attaches the handler.
void loadSlider(host::Slider* slider, host::ListenerId& listener, float stored, std::function<void(float)> handler) {
    if (!slider) return;
    slider->onValueChanged.removeListener(listener);
    slider->setValueWithoutNotify(stored);
    listener = slider->onValueChanged.addListener(std::move(handler));
}

}  // namespace

void SettingPage::OnCreate() {
    for (std::size_t i = 0; i < qualityButtons.size(); ++i) {
        host::Button* button = qualityButtons[i].get();
        const int quality = static_cast<int>(i) * 2;
        if (button) button->onClick.addListener([this, quality] { onChangeQuality(quality); });
    }
    if (GameSettings* settings = GameSettings::instance()) setQuaqlity(settings->gameQuality());
    show();
}

void SettingPage::show() {
    AbstractUIScript::show();
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    loadSlider(sensitivitySlider.get(), sliderListeners_[0], settings->sensitivity(),
               [this](float v) { onChangeSensitivity(v); });
    loadSlider(musicSlider.get(), sliderListeners_[1], settings->musicVolume(),
               [this](float v) { onChangeMusicVolume(v); });
    loadSlider(volumeSlider.get(), sliderListeners_[2], settings->audioVolume(),
               [this](float v) { onChangeAudioVolume(v); });
    refreshAudioButton();
    refreshMusicButton();
}

void SettingPage::refreshMusicButton() {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    const bool muted = settings->musicStatus();
    if (musicDisableImage) musicDisableImage->sprite = muted ? disableMusicSprite : enableMusicSprite;
    settings->musicVolume(muted ? 0.0f : (musicSlider ? musicSlider->value() : settings->musicVolume()));
}

void SettingPage::refreshAudioButton() {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    const bool muted = settings->audioStatus();
    if (muteImage) muteImage->sprite = muted ? unmuteSprite : muteSprite;
    settings->audioVolume(muted ? 0.0f : (volumeSlider ? volumeSlider->value() : settings->audioVolume()));
}

void SettingPage::onChangeSensitivity(float newValue) {
    if (GameSettings* settings = GameSettings::instance()) settings->sensitivity(newValue);
}

void SettingPage::onChangeMusicVolume(float newValue) {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    settings->musicVolume(newValue);
    // The toggle below flips it back, so the music ends muted exactly at 0.
    settings->musicStatus(newValue != 0.0f);
    onChangeMusicStatus();
}

void SettingPage::onChangeAudioVolume(float newValue) {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    settings->audioVolume(newValue);
    settings->audioStatus(newValue != 0.0f);
    onChangeAudioStatus();
}

void SettingPage::onChangeMusicStatus() {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    settings->musicStatus(!settings->musicStatus());
    refreshMusicButton();
}

void SettingPage::onChangeAudioStatus() {
    GameSettings* settings = GameSettings::instance();
    if (!settings) return;
    settings->audioStatus(!settings->audioStatus());
    refreshAudioButton();
}

void SettingPage::onChangeQuality(int index) {
    playClick();
    setQuaqlity(index);
}

void SettingPage::setQuaqlity(int q) {
    if (qualityButtons.empty() || !qualityButtons[0]) return;
    const int b = q / 2;
    auto buttonImage = [this](int i) -> host::Image* {
        if (i < 0 || i >= static_cast<int>(qualityButtons.size()) || !qualityButtons[i]) return nullptr;
        return qualityButtons[i]->getComponent<host::Image>();
    };
    if (host::Image* image = buttonImage(b)) image->color = host::Color(1.0f);
    if (currentButtonIndex != -1 && currentButtonIndex != b) {
        StatisticsUtil::trackEvent("set_quality_intex_" + std::to_string(q));
        if (QualityLoadProcess) QualityLoadProcess->setActive(true);
        if (host::Image* image = buttonImage(currentButtonIndex)) image->color = host::Color(0.0f);
    }
    currentButtonIndex = b;
    if (GameSettings* settings = GameSettings::instance()) settings->gameQuality(q);
    QualityApply::run();
}

void SettingPage::UICloser(host::SceneObject& page) {
    playClick();
    if (set) {
        page.setActive(!page.activeSelf());
    } else {
        GameControl::CurrentUIPage = &page;
        GameControl::Instance().InvertGamobjectActive(false);
    }
}

void SettingPage::playClick() {
    if (SoundEffects* sound = SoundEffects::instance()) sound->playSoundInspector(sound->buttonClick);
}

const host::MethodTable& SettingPage::methods() const {
    // The page's own close button closes the page itself.
    static const host::MethodTable table =
        host::MethodTable::of<SettingPage>({{"onChangeMusicStatus", &SettingPage::onChangeMusicStatus},
                                            {"onChangeAudioStatus", &SettingPage::onChangeAudioStatus},
                                            {"UICloser", &SettingPage::closeSelf}},
                                           AbstractUIScript::methods());
    return table;
}

void SettingPage::reflect(host::Reflector<SettingPage>& r) {
    r.base<AbstractUIScript>()
        .field("sensitivitySlider", &SettingPage::sensitivitySlider)
        .field("musicSlider", &SettingPage::musicSlider)
        .field("volumeSlider", &SettingPage::volumeSlider)
        .field("musicDisableImage", &SettingPage::musicDisableImage)
        .field("disableMusicSprite", &SettingPage::disableMusicSprite)
        .field("enableMusicSprite", &SettingPage::enableMusicSprite)
        .field("muteImage", &SettingPage::muteImage)
        .field("muteSprite", &SettingPage::muteSprite)
        .field("unmuteSprite", &SettingPage::unmuteSprite)
        .field("qualityButtons", &SettingPage::qualityButtons)
        .field("QualityLoadProcess", &SettingPage::QualityLoadProcess)
        .field("cam", &SettingPage::cam)
        .field("set", &SettingPage::set);
}

}  // namespace Quorvan::UI

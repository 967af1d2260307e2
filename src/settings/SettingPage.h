#pragma once

#include <array>
#include <vector>

#include "host/content/Reflect.h"
#include "host/core/Ref.h"
#include "host/ui/Sprite.h"
#include "host/ui/UiEvent.h"
#include "ui/AbstractUIScript.h"

namespace host {
class Button;
class Camera;
class Image;
class SceneObject;
class Slider;
}  // namespace host

namespace Quorvan::UI {

// The settings page: sensitivity, music and sound volumes with their mute buttons, and three
// graphics quality buttons. Every change is stored and applied at once.
class SettingPage final : public AbstractUIScript {
public:
    host::Ref<host::Slider> sensitivitySlider;
    host::Ref<host::Slider> musicSlider;   // 0..1
    host::Ref<host::Slider> volumeSlider;  // 0..1
    host::Ref<host::Image> musicDisableImage;
    host::Sprite disableMusicSprite;  // while the music is muted
    host::Sprite enableMusicSprite;   // while the music plays
    host::Ref<host::Image> muteImage;
    host::Sprite muteSprite;                              // while the sound effects play
    host::Sprite unmuteSprite;                            // while the sound effects are muted
    std::vector<host::Ref<host::Button>> qualityButtons;  // Low, Medium, High
    host::Ref<host::SceneObject> QualityLoadProcess;
    host::Ref<host::Camera> cam;  // not used
    bool set = false;             // UICloser flips the page itself instead of going through the battle state
    int currentButtonIndex = -1;  // highlighted quality button; -1 until the page set itself up

    static void reflect(host::Reflector<SettingPage>& r);

    // Shows the page and loads the sliders from the store without firing their handlers.
    void show() override;

    void onChangeSensitivity(float newValue);
    void onChangeMusicVolume(float newValue);
    void onChangeAudioVolume(float newValue);
    void onChangeMusicStatus();
    void onChangeAudioStatus();
    // A quality button, bound with its quality number (0, 2 or 4).
    void onChangeQuality(int index);
    void UICloser(host::SceneObject& page);

    // On creation: highlights and applies the stored quality, wires the quality buttons, shows.
    void OnCreate() override;

    const host::MethodTable& methods() const override;

private:
    void setQuaqlity(int q);
    void refreshMusicButton();
    void refreshAudioButton();
    void playClick();
    void closeSelf() { UICloser(*sceneObject()); }

    std::array<host::ListenerId, 3> sliderListeners_{};  // sensitivity, music, sound
};

}  // namespace Quorvan::UI

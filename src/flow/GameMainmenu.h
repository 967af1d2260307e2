#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"
#include "host/core/Routine.h"

namespace host {
class AudioClip;
class SceneObject;
}  // namespace host

namespace Quorvan::UI {
class LoadingPage;
}

// The controller of the menu scene: applies the stored graphics quality on start-up, opens the
// settings and user panels, and starts the battle behind the loading page.
class GameMainmenu final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> SettingPanel;
    host::Ref<host::SceneObject> UserPanel;
    host::Ref<Quorvan::UI::LoadingPage> LoadScenePanel;
    bool Changed = false;       // the renderer reports the stored quality
    bool onPlayClicet = false;  // play was pressed: later presses are ignored for this scene

    static constexpr float kQualityRecheck = 1.0f;  // s of game time between quality checks

    // The registered controller; a bare one (no scene object, no panels) when none is.
    static GameMainmenu& Instance();

    // Sets the renderer's quality level to the stored one and waits until it reports it.
    void SetGameQualitiy();
    static int GetCurrentQualityLevel();
    void MenuSound(const host::Ref<host::AudioClip>& clip);
    // Loads the menu again; no guard.
    void BackToMainmenu();
    // Starts the battle at the chosen battlefield, once per scene.
    void Play();
    void SetParametres() { Play(); }
    void Setting();
    void UserPage();
    // The desktop quit button: asks the host to end the application.
    void ExitGame();

    static void reflect(host::Reflector<GameMainmenu>& r);
    const host::MethodTable& methods() const override;

    // On creation: applies the stored quality.
    void OnCreate() override;
    // Before the first frame: game time runs, the pointer is free, no battle is on; registers.
    void OnStart() override;
    // When destroyed: unregisters.
    void OnDestroy() override;

private:
    host::Routine waitForQuality();
    void playClick();

    static inline host::PerWorld<GameMainmenu> instance_;
};

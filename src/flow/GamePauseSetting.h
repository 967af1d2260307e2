#pragma once

#include <cstdint>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"
#include "host/ui/UiEvent.h"

// The one owner of the battle's pause: freezes and unfreezes game time together with the battle
// state's pause flag, holds the battle paused while its menu is open, and toggles the pause panel.
// Whoever pauses or continues (the HUD's buttons, the desktop keys, the window losing focus)
// calls through here; the HUD shows its menu from PauseChanged.
class GamePauseSetting final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> gamePausePanel;

    // True when the battle was paused, false when it continues.
    host::UiEvent<bool> PauseChanged;

    // The registered instance; a bare one when none is.
    static GamePauseSetting& instance();
    // Whether the registered instance holds the battle paused (false when there is none).
    static bool battlePaused();

    // Paused exactly when scale <= 0; then the game time scale is scale. While the battle is held
    // paused a scale above 0 only waits for Continue.
    void TimeScale(float scale);
    // Flips the pause panel; the battle counts as paused while it is shown or the battle is held
    // paused. The time scale is left as it is.
    void onPausePanel();

    // Holds the battle still until Continue: game time (physics, computer tanks, the clock) and
    // sounds stop, the pointer is freed and the menu opens. Nothing happens while game time is
    // already frozen by the end of the battle or the battle is held paused.
    void Pause();
    // Lets the battle go on after Pause; nothing when it is not held paused.
    void Continue();
    bool paused() const { return paused_; }

    static void reflect(host::Reflector<GamePauseSetting>& r);
    const host::MethodTable& methods() const override;

    // On creation: registers.
    void OnCreate() override;
    // Before the first frame: pauses when the window loses focus or the app goes to the background.
    void OnStart() override;
    // When destroyed: unregisters; the sounds come back.
    void OnDestroy() override;

private:
    static inline host::PerWorld<GamePauseSetting> instance_;
    bool paused_ = false;
    std::int64_t continuedFrame_ = -1;
    host::ListenerId focusListener_ = 0;
};

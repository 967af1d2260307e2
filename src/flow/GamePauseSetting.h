#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/PerWorld.h"
#include "host/core/Ref.h"

// Freezes and unfreezes game time together with the battle state's pause flag, and toggles the
// pause panel.
class GamePauseSetting final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> gamePausePanel;

    // The registered instance; a bare one when none is.
    static GamePauseSetting& instance();

    // Paused exactly when scale <= 0; then the game time scale is scale.
    void TimeScale(float scale);
    // Flips the pause panel; the battle counts as paused exactly while it is shown. The time
    // scale is left as it is.
    void onPausePanel();

    static void reflect(host::Reflector<GamePauseSetting>& r);

    const host::MethodTable& methods() const override;

    // On creation: registers.
    void OnCreate() override;

private:
    static inline host::PerWorld<GamePauseSetting> instance_;
};

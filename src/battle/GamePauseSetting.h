#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

// Freezes and unfreezes game time together with the battle state's pause flag.
class GamePauseSetting final : public host::Behaviour {
public:
    host::Ref<host::SceneObject> gamePausePanel;

    // The registered instance; a bare one when none is.
    static GamePauseSetting& instance();

    // Paused exactly when scale <= 0; then the game time scale is scale.
    void TimeScale(float scale);

    static void reflect(host::Reflector<GamePauseSetting>& r);

    // On creation: registers.
    void OnCreate() override;

private:
    static inline host::Ref<GamePauseSetting> instance_;
};

#pragma once

#include <string>

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Animator.h"

// Opens and closes a popup through its animation state machine. The pause popup (doing) freezes
// the battle once its opening has settled and hides itself when 80 % of its closing state has
// played; the settings page hides itself as soon as its closing state is reached.
class PageAnimationController final : public host::Behaviour {
public:
    bool doing = false;  // pause popup (true) or settings page (false)
    host::Ref<host::SceneObject> AnimatedPage;
    std::string startedAnimationName;  // bool parameter that starts the opening
    std::string endAnimationName;      // bool parameter that starts the closing
    host::Ref<host::Animator> Anim;
    bool Open = false;  // the last requested direction
    std::string CurrentAnimationName;

    static constexpr const char* kOpenState = "New State";
    static constexpr const char* kPopupClosedState = "GameSettingPopupClosed";
    static constexpr const char* kSettingPageClosedState = "SettingPageAnimation";
    static constexpr float kFreezeDelay = 0.2f;   // s of game time after the opening settled
    static constexpr float kHideProgress = 0.8f;  // normalized time of the closing state

    void Open_Close(bool Open);

    static void reflect(host::Reflector<PageAnimationController>& r);

    // Buttons bind "Open_Close(true)" and "Open_Close(false)".
    const host::MethodTable& methods() const override;

    // When enabled: watches for the settled opening and for the closing.
    void OnEnable() override;
    // When disabled: game time runs again, however the popup was hidden.
    void OnDisable() override;
    // Before the first frame: the animator of the animated page.
    void OnStart() override;

private:
    host::Routine WaitAnimationPage(bool open);
    host::Routine waitNewState();
    host::Routine checkAnimOver();
    bool inState(const char* name) const;
    void openPage() { Open_Close(true); }
    void closePage() { Open_Close(false); }
};

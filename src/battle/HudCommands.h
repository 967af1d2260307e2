#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"

namespace Quorvan::UI {
class LoadingPage;
}

// The HUD's buttons reach the battle's controllers through here: the HUD is a template of its
// own, and a template's references stay inside it.
class HudCommands final : public host::Behaviour {
public:
    host::Ref<Quorvan::UI::LoadingPage> loadingPage;  // handed to the battle controller when it has none

    void Pause();           // the battle rules' pause: the battle stops and the in-battle menu opens
    void Continue();        // the battle controller's continue
    void BackToMainmenu();  // the battle controller's back to the menu, behind the loading page
    void ExitGame();

    static void reflect(host::Reflector<HudCommands>& r);

    const host::MethodTable& methods() const override;

    // Before the first frame: the battle controller gets the HUD's loading page.
    void OnStart() override;
    // Every frame: Escape closes the in-battle menu it opened (the desktop keys open it).
    void OnUpdate() override;
    // Every frame after the updates: whether the menu stood open this frame.
    void OnLateUpdate() override;

private:
    bool menuWasOpen_ = false;  // the menu was open at the end of the last frame
};

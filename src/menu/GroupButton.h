#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Ref.h"
#include "host/ui/Sprite.h"
#include "host/ui/UiEvent.h"

namespace host {
class Button;
}

// One of a group of tab buttons of which exactly one is selected: the selected one shows its
// enabled look and cannot be clicked; its siblings are released when it is chosen.
class GroupButton final : public host::Behaviour {
public:
    host::Sprite enabledSprite;   // look of the selected button
    host::Sprite disabledSprite;  // look of the others
    host::Ref<host::Button> thisButton;
    host::UiEvent<> clickEvent;  // actions configured in the scene, run on click

    static void reflect(host::Reflector<GroupButton>& r);

    void onClick();
    void enable();
    void disable();

    // On creation: takes its button and listens to it alone.
    void OnCreate() override;
};

#pragma once

#include "host/core/Behaviour.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/UiEvent.h"

namespace host {
template <class T>
class Reflector;
}

// Turns a press-and-hold on a widget into auto-fire: the battle state's autoshoot is on from the
// press to the release, and the player controller fires every frame meanwhile.
class PointerClicker final : public host::Behaviour, public host::PointerHandler {
public:
    host::UiEvent<> onPointerDownEvent;
    host::UiEvent<> onPointerUpEvent;

    static void reflect(host::Reflector<PointerClicker>& r);

    void OnPointerDown(const host::PointerEvent& event) override;
    void OnPointerUp(const host::PointerEvent& event) override;
};

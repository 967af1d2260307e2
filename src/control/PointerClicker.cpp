/*
 * Writes the shared autoshoot flag that Player_controller reads on each running frame, then
 * invokes the matching event, so listeners already see the new value; the last writer of the flag
 * wins.
 */
#include "control/PointerClicker.h"

#include "host/content/Reflect.h"
#include "host/ui/UiReflect.h"
#include "state/GameControl.h"

void PointerClicker::reflect(host::Reflector<PointerClicker>& r) {
    r.field("onPointerDownEvent", &PointerClicker::onPointerDownEvent);
    r.field("onPointerUpEvent", &PointerClicker::onPointerUpEvent);
}

void PointerClicker::OnPointerDown(const host::PointerEvent& /*event*/) {
    GameControl::Instance().autoshoot = true;
    onPointerDownEvent.invoke();
}

void PointerClicker::OnPointerUp(const host::PointerEvent& /*event*/) {
    GameControl::Instance().autoshoot = false;
    onPointerUpEvent.invoke();
}

/*
 * Registers the colour and raycast switch; the tint is not registered.
 */
#include "host/ui/Graphic.h"

#include "host/ui/UiReflect.h"

namespace host {

void Graphic::reflect(Reflector<Graphic>& r) {
    r.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace host

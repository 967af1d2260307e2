#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Lays its children out in a row (left to right, or right to left) in fixed slots, hidden ones included, so a unit icon
// that goes dark leaves its place empty instead of moving the others.
class IconRowLayout final : public host::Behaviour {
public:
    float spacing = 4;         // canvas units between slots
    bool rightToLeft = false;  // the first child at the right end (a row that grows away from the middle)

    static void reflect(host::Reflector<IconRowLayout>& r) {
        r.field("spacing", &IconRowLayout::spacing).field("rightToLeft", &IconRowLayout::rightToLeft);
    }

    // Every frame after the updates: places the children (icons are added at run time).
    void OnLateUpdate() override;
};

#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"

// Lays its children out left to right in fixed slots, hidden ones included, so a unit icon that
// goes dark leaves its place empty instead of moving the others.
class IconRowLayout final : public host::Behaviour {
public:
    float spacing = 4;  // canvas units between slots

    static void reflect(host::Reflector<IconRowLayout>& r) { r.field("spacing", &IconRowLayout::spacing); }

    // Every frame after the updates: places the children (icons are added at run time).
    void OnLateUpdate() override;
};

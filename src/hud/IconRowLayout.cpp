/*
 * Advances an offset by each child's width plus spacing, without testing whether it is active:
 * widths 20 and 30 with spacing 4 start at 0 and 24, or 0 and -24 from the right.
 */
#include "hud/IconRowLayout.h"

#include "host/core/SceneObject.h"
#include "host/ui/RectTransform.h"

void IconRowLayout::OnLateUpdate() {
    float x = 0;
    for (host::Transform* child : transform()->children()) {
        auto* rect = child->sceneObject()->getComponent<host::RectTransform>();
        if (!rect) continue;
        const float edge = rightToLeft ? 1.0f : 0.0f;
        rect->anchorMin = rect->anchorMax = {edge, 0.5f};
        rect->pivot = {edge, 0.5f};
        rect->anchoredPosition = {rightToLeft ? -x : x, 0.0f};
        x += rect->sizeDelta.x + spacing;
    }
}

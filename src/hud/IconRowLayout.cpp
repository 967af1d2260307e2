/*
 * Walks the children with a running x, anchoring each to the parent's left middle; with spacing 4,
 * widths 30 and 20 start at 0 and 34.
 */
#include "hud/IconRowLayout.h"

#include "host/core/SceneObject.h"
#include "host/ui/RectTransform.h"

void IconRowLayout::OnLateUpdate() {
    float x = 0;
    for (host::Transform* child : transform()->children()) {
        auto* rect = child->sceneObject()->getComponent<host::RectTransform>();
        if (!rect) continue;
        rect->anchorMin = rect->anchorMax = {0.0f, 0.5f};
        rect->pivot = {0.0f, 0.5f};
        rect->anchoredPosition = {x, 0.0f};
        x += rect->sizeDelta.x + spacing;
    }
}

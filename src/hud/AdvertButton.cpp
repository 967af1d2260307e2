/*
 * On enabling without adverts, stretches `widen` across the full width, its vertical anchors kept,
 * then deactivates its own object.
 */
#include "hud/AdvertButton.h"

#include "host/core/SceneObject.h"
#include "host/ui/RectTransform.h"

bool AdvertButton::advertsAvailable() { return false; }

void AdvertButton::OnEnable() {
    if (advertsAvailable()) return;
    if (widen) widen->setAnchors({0.0f, widen->anchorMin.y}, {1.0f, widen->anchorMax.y});
    sceneObject()->setActive(false);
}

/*
 * Chains three tweens, each started when the one before completes: the slide into place, a scale
 * up to 1.08 and a scale back to 1. The done flag is set after the last one.
 */
#include "demo/DemoIntroTween.h"

#include "host/content/Reflect.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"
#include "host/ui/RectTransform.h"
#include "host/ui/TweenRunner.h"

void DemoIntroTween::reflect(host::Reflector<DemoIntroTween>& r) {
    r.field("from", &DemoIntroTween::from)
        .field("duration", &DemoIntroTween::duration)
        .field("delay", &DemoIntroTween::delay);
}

void DemoIntroTween::OnStart() {
    auto* rect = getComponent<host::RectTransform>();
    auto* tweens = sceneObject()->world().service<host::TweenRunner>();
    // Without a rect or a tween service the element stays in its place and done() stays false.
    if (!rect || !tweens) return;
    const host::Vec2 place = rect->anchoredPosition;
    // Moved at once rather than by the tween, so the element already waits at its offset during
    // the delay. The place read above is where the slide ends.
    rect->anchoredPosition = place + from;
    host::Transform& t = *transform();
    tweens->anchoredPosition(*rect, place, duration)
        .setDelay(delay)
        .setEase(host::Ease::OutBack)
        .onComplete([this, tweens, &t] {
            tweens->scale(t, host::Vec3(1.08f), 0.12f).setEase(host::Ease::OutQuad).onComplete([this, tweens, &t] {
                tweens->scale(t, host::Vec3(1.0f), 0.12f).onComplete([this] { done_ = true; });
            });
        });
}

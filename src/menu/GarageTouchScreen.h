#pragma once

#include "host/content/Reflect.h"
#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/PointerHandler.h"

namespace host {
class Camera;
class Transform;
}  // namespace host

// The garage's drag area: a finger dragged across it spins the platform about the vertical axis,
// 150 degrees for the full width of the screen however the drag is split into moves.
class GarageTouchScreen final : public host::Behaviour, public host::PointerHandler {
public:
    host::Ref<host::Transform> target;  // the platform the drags turn
    host::Ref<host::Camera> currentCam;
    host::Vec2 pointerDownPosition{0.0f};  // viewport (0..1); (0, 0) with no pointer down
    host::Vec2 screenViewport{0.0f};       // viewport position of the last drag event
    host::Vec2 movementVector{0.0f};       // viewport movement since the previous event

    static constexpr float kDegreesPerScreenWidth = 150.0f;

    static void reflect(host::Reflector<GarageTouchScreen>& r);

    void OnPointerDown(const host::PointerEvent& event) override;
    void OnDrag(const host::PointerEvent& event) override;
    void OnPointerUp(const host::PointerEvent& event) override;

private:
    host::Vec2 toViewport(host::Vec2 screen) const;
};

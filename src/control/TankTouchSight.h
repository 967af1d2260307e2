#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/UiEvent.h"

namespace host {
class Camera;
template <class T>
class Reflector;
}  // namespace host
class TankHUD;

// The drag area of the battle screen that turns the turret: a finger pressed on it and slid
// sideways broadcasts a turn vector on PointerDrag, measured from the press point in the sight
// camera's viewport. Pressing clears the auto sight's findEnemy flag; lifting the finger sets it
// again, stops auto-fire and sends (0, 0).
class TankTouchSight final : public host::Behaviour, public host::PointerHandler {
public:
    using DragEvent = host::UiEvent<host::Vec2>;

    // Shared by every touch sight; made afresh by each new one (dropping the old listeners).
    static inline DragEvent PointerDrag;

    host::Vec2 pointerDownPosition{0.0f};  // viewport of ThisCamera; (0, 0) after a release
    float ScrolClamp = 2.8f;               // viewport widths a drag may report on either side
    float sensitivity = 0.0f;              // the last value read from the settings
    host::Ref<TankHUD> TankGUISysteam;     // may be none
    host::Ref<host::Camera> ThisCamera;    // the camera the pointer is measured in

    static void reflect(host::Reflector<TankTouchSight>& r);

    // The drag sensitivity from the settings store (the cached value when there are no settings).
    float Sensitivity();

    // On creation: a fresh PointerDrag, then waits for the player's sight camera.
    void OnCreate() override;
    void OnPointerDown(const host::PointerEvent& event) override;
    void OnDrag(const host::PointerEvent& event) override;
    void OnPointerUp(const host::PointerEvent& event) override;

private:
    host::Routine WaitFpsCamera();
    static bool playerTankExists();
};

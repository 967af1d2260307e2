#pragma once

#include "host/core/Behaviour.h"
#include "host/core/Math.h"
#include "host/core/Ref.h"
#include "host/ui/PointerHandler.h"
#include "host/ui/UiEvent.h"
#include "state/PlayerOptions.h"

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
// In the follow-finger aim mode the drag instead broadcasts, on PointerTurn, the turret turn that
// matches the finger's movement since its last event: the turret turns as far as the finger moves
// and stops when it stops.
class TankTouchSight final : public host::Behaviour, public host::PointerHandler {
public:
    using DragEvent = host::UiEvent<host::Vec2>;
    using TurnEvent = host::UiEvent<float>;
    using AimMode = Quorvan::PlayerOptions::AimMode;

    // Shared by every touch sight; made afresh by each new one (dropping the old listeners).
    static inline DragEvent PointerDrag;
    static inline TurnEvent PointerTurn;  // follow-finger: turret degrees to turn now

    static constexpr float kFollowStep = 0.1f;             // view widths of finger movement...
    float FollowDegreesPerStep = 9.0f;                     // ...that turn the turret this far, degrees
    static constexpr float kReferenceSensitivity = 10.0f;  // the sensitivity FollowDegreesPerStep holds at

    host::Vec2 pointerDownPosition{0.0f};  // viewport of ThisCamera; (0, 0) after a release
    float ScrolClamp = 2.8f;               // viewport widths a drag may report on either side
    float sensitivity = 0.0f;              // the last value read from the settings
    host::Ref<TankHUD> TankGUISysteam;     // may be none
    host::Ref<host::Camera> ThisCamera;    // the camera the pointer is measured in

    static void reflect(host::Reflector<TankTouchSight>& r);

    // The drag sensitivity from the settings store (the cached value when there are no settings).
    float Sensitivity();
    // The mode of the drag in progress (chosen at its press from the player's options).
    AimMode aimMode() const { return aimMode_; }
    // Follow-finger degrees for a finger movement of dx view widths at the current sensitivity.
    float followDegrees(float dx);

    // On creation: a fresh PointerDrag, then waits for the player's sight camera.
    void OnCreate() override;
    void OnPointerDown(const host::PointerEvent& event) override;
    void OnDrag(const host::PointerEvent& event) override;
    void OnPointerUp(const host::PointerEvent& event) override;

private:
    host::Routine WaitFpsCamera();
    static bool playerTankExists();

    AimMode aimMode_ = AimMode::Stick;
    float lastX_ = 0;  // viewport x of the finger's previous event (follow-finger)
};

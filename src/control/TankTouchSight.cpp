/*
 * Turns a finger or mouse drag into aiming input, sent through two static events. A press fixes
 * the starting point and the aim mode; each move then sends either the degrees since the last move
 * or the clamped offset from the start. Release sends a zero vector. The automatic search is off
 * from press to release.
 */
#include "control/TankTouchSight.h"

#include "host/content/Reflect.h"
#include "host/render/Camera.h"
#include "host/ui/PointerEvent.h"
#include "hud/TankHUD.h"
#include "state/GameControl.h"
#include "state/GameSettings.h"
#include "tanks/TankPlayer.h"

void TankTouchSight::reflect(host::Reflector<TankTouchSight>& r) {
    r.field("ScrolClamp", &TankTouchSight::ScrolClamp).field("TankGUISysteam", &TankTouchSight::TankGUISysteam);
    r.field("ThisCamera", &TankTouchSight::ThisCamera);
    r.field("FollowDegreesPerStep", &TankTouchSight::FollowDegreesPerStep);
}

float TankTouchSight::Sensitivity() {
    // Without settings, the last known value stays in use.
    if (Quorvan::GameSettings* settings = Quorvan::GameSettings::instance()) {
        const float stored = settings->sensitivity();
        if (stored != sensitivity) sensitivity = stored;
    }
    return sensitivity;
}

float TankTouchSight::followDegrees(float dx) {
    const float sensitivityNow = Sensitivity();
    // A movement of kFollowStep at the reference sensitivity turns FollowDegreesPerStep degrees,
    // and twice that sensitivity doubles it. Zero or less falls back to a factor of 1, so the
    // turret still follows.
    const float factor = sensitivityNow > 0 ? sensitivityNow / kReferenceSensitivity : 1.0f;
    return dx / kFollowStep * FollowDegreesPerStep * factor;
}

void TankTouchSight::OnCreate() {
    // The events are static and outlive this object, so fresh ones drop listeners left from
    // before. Anything that listens has to subscribe after this.
    PointerDrag = DragEvent{};
    PointerTurn = TurnEvent{};
    startRoutine(WaitFpsCamera());
}

host::Routine TankTouchSight::WaitFpsCamera() {
    GameControl& game = GameControl::Instance();
    while (!game.FpsCamera) co_await host::NextFrame{};
    // Replaces the main camera that an earlier press may have taken as a stopgap.
    ThisCamera = game.FpsCamera;
}

bool TankTouchSight::playerTankExists() {
    const TankPlayer* player = GameControl::Instance().tankPlayer();
    return player && player->sceneObject();
}

void TankTouchSight::OnPointerDown(const host::PointerEvent& event) {
    if (!playerTankExists()) return;
    if (!ThisCamera) ThisCamera = host::Camera::main();
    if (!ThisCamera) return;  // nothing to measure the drag in
    GameControl::Instance().findEnemy(false);
    const host::Vec3 v = ThisCamera->screenToViewportPoint(host::Vec3(event.position, 0.0f));
    pointerDownPosition = host::Vec2(v.x, v.y);
    // Read at the press only, so a changed option cannot switch modes in the middle of a drag.
    aimMode_ = Quorvan::PlayerOptions::aimMode(event.pointerId < 0);
    lastX_ = v.x;
    // The offset is still zero here, so this sends a zero vector or, when following the finger, no
    // turn at all.
    OnDrag(event);
}

void TankTouchSight::OnDrag(const host::PointerEvent& event) {
    if (!playerTankExists() || !event.receiver || !ThisCamera) return;
    GameControl::Instance().findEnemy(false);
    const float x = ThisCamera->screenToViewportPoint(host::Vec3(event.position, 0.0f)).x;
    if (aimMode_ == AimMode::FollowFinger) {
        const float dx = x - lastX_;
        lastX_ = x;
        if (dx != 0.0f) PointerTurn.invoke(followDegrees(dx));
        return;
    }
    // Clamped before scaling: with ScrolClamp 0.3 and sensitivity 2, a drag from 0.2 to 0.7 is cut
    // from 0.5 to 0.3 and sent as 0.6.
    const float offset = host::math::clamp(x - pointerDownPosition.x, -ScrolClamp, ScrolClamp);
    PointerDrag.invoke(host::Vec2(offset * Sensitivity(), 0.0f));
}

void TankTouchSight::OnPointerUp(const host::PointerEvent& /*event*/) {
    if (!playerTankExists()) return;
    if (TankGUISysteam) TankGUISysteam->DoubleShootButtonSetActive(false);
    GameControl& game = GameControl::Instance();
    game.findEnemy(true);
    game.autoshoot = false;
    pointerDownPosition = host::Vec2(0.0f);
    // The listener keeps the last vector, so without this zero the turret would go on being aimed
    // after the finger is lifted.
    PointerDrag.invoke(host::Vec2(0.0f));
}

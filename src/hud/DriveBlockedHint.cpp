/*
 * Polls the bound tank's controller each frame, stamps the time while the drive is blocked, and
 * keeps the panel active until HoldTime has passed since the last stamp. A block that comes and
 * goes quickly therefore doesn't make the line flicker.
 */
#include "hud/DriveBlockedHint.h"

#include "control/Player_controller.h"
#include "host/content/Reflect.h"
#include "host/core/Clock.h"
#include "host/core/SceneObject.h"
#include "host/ui/Text.h"
#include "host/ui/UiReflect.h"
#include "tanks/Tank.h"

void DriveBlockedHint::reflect(host::Reflector<DriveBlockedHint>& r) {
    r.field("Panel", &DriveBlockedHint::Panel).field("Label", &DriveBlockedHint::Label);
    r.field("AheadText", &DriveBlockedHint::AheadText).field("BehindText", &DriveBlockedHint::BehindText);
    r.field("HoldTime", &DriveBlockedHint::HoldTime);
}

void DriveBlockedHint::OnPlayerBound(Tank& tank) { controller_ = tank.getComponent<Player_controller>(); }

void DriveBlockedHint::OnUpdate() {
    const double now = host::Time::time();
    if (controller_ && controller_->driveBlocked()) {
        lastBlocked_ = now;
        if (Label) Label->setText(controller_->driveBlockedAhead() ? AheadText : BehindText);
    }
    // The >= 0 test covers the initial -1: at game time 0 the difference would be 1 s, under the
    // default 1.2 s hold, and the hint would show unprompted.
    shown_ = !hiddenNow() && lastBlocked_ >= 0 && now - lastBlocked_ < HoldTime;
    if (Panel && Panel->activeSelf() != shown_) Panel->setActive(shown_);
}

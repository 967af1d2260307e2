/*
 * Switches the banner's object only when its state differs; an unset banner is ignored.
 */
#include "hud/DeathBanner.h"

#include "host/core/SceneObject.h"

void DeathBanner::Show(bool on) {
    if (banner && banner->activeSelf() != on) banner->setActive(on);
}

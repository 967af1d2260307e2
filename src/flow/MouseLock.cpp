/*
 * Stores the wanted lock and applies it to the platform pointer: visibility is set first, because
 * the lock mode is derived from reading it back.
 */
#include "flow/MouseLock.h"

#include "host/platform/PointerState.h"

namespace ZelkWeaponSystem {

void MouseLock::MouseLocked(bool value) {
    mouseLocked = value;
    host::PointerState& pointer = host::PointerState::instance();
    pointer.setVisible(!value);
    pointer.setLockMode(pointer.visible() ? host::PointerState::LockMode::Unlocked
                                          : host::PointerState::LockMode::Locked);
}

}  // namespace ZelkWeaponSystem

#pragma once

namespace ZelkWeaponSystem {

// The pointer lock the battle wants: locked and hidden while no menu is open.
class MouseLock final {
public:
    static bool MouseLocked() { return mouseLocked; }
    // Shows the pointer exactly when unlocked; a hidden pointer is held at the window centre.
    static void MouseLocked(bool value);

    static inline bool mouseLocked = false;

    MouseLock() = delete;
};

}  // namespace ZelkWeaponSystem

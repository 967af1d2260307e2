/*
 * Each setter stores the new value before running the callback, so the callback sees the new
 * state, and setting the value already held calls nothing.
 */
#include "host/platform/PointerState.h"

namespace host {

PointerState& PointerState::instance() {
    static PointerState pointer;
    return pointer;
}

void PointerState::setVisible(bool visible) {
    if (visible == visible_) return;
    visible_ = visible;
    changed();
}

void PointerState::setLockMode(LockMode mode) {
    if (mode == lockMode_) return;
    lockMode_ = mode;
    changed();
}

void PointerState::setChangeCallback(ChangeCallback callback) { onChange_ = std::move(callback); }

void PointerState::changed() {
    if (onChange_) onChange_(*this);
}

}  // namespace host

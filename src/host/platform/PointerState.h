#pragma once

#include <functional>

namespace host {

// Pointer visibility and lock as the game wants them; the window applies them whenever they
// change (through the change callback) and when it opens.
class PointerState final {
public:
    enum class LockMode { Unlocked, Locked };  // Locked holds the pointer at the window centre

    using ChangeCallback = std::function<void(const PointerState&)>;

    static PointerState& instance();  // the process's pointer

    bool visible() const { return visible_; }
    void setVisible(bool visible);
    LockMode lockMode() const { return lockMode_; }
    void setLockMode(LockMode mode);

    // Called after visibility or lock mode changed value; one callback, replaced by the next.
    void setChangeCallback(ChangeCallback callback);

private:
    void changed();

    bool visible_ = true;
    LockMode lockMode_ = LockMode::Unlocked;
    ChangeCallback onChange_;
};

}  // namespace host

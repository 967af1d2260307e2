#pragma once

#include <memory>
#include <mutex>
#include <utility>

namespace host {

// One process-wide T behind a lock: made with T() on first use, replaced by emplace().
template <class T>
class ProcessSlot final {
public:
    static T& get() {
        std::lock_guard lock(mutex());
        if (!slot()) slot() = std::make_unique<T>();
        return *slot();
    }

    // Destroys the current T before the new one is made, so both never hold the same file.
    template <class... Args>
    static T& emplace(Args&&... args) {
        std::lock_guard lock(mutex());
        slot().reset();
        slot() = std::make_unique<T>(std::forward<Args>(args)...);
        return *slot();
    }

private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::unique_ptr<T>& slot() {
        static std::unique_ptr<T> value;
        return value;
    }
};

}  // namespace host

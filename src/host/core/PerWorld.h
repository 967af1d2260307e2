#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "host/core/Component.h"
#include "host/core/Ref.h"
#include "host/core/SceneObject.h"
#include "host/core/World.h"

namespace host {

namespace detail {
inline World* worldOf(const Component& c) { return c.world(); }
inline World* worldOf(const SceneObject& o) { return &o.world(); }
}  // namespace detail

// A static slot for a world's object (a registered instance, a scene's pool, the running battle's
// rules): every world has its own entry, and a read answers the current world's entry only. So a
// second world in the process (a test's, a tool's, or one that outlives another) never gets the
// first one's object, and an entry whose target is destroyed (with its world or alone) reads as
// none, as a Ref does. T is a component or a scene object.
template <class T>
class PerWorld final {
public:
    PerWorld() = default;
    PerWorld(const PerWorld&) = delete;
    PerWorld& operator=(const PerWorld&) = delete;
    PerWorld(PerWorld&&) noexcept = default;
    PerWorld& operator=(PerWorld&&) noexcept = default;

    // Becomes the entry of target's world (a component made outside any world answers while no
    // world runs); none clears the current world's entry.
    PerWorld& operator=(T* target) {
        if (!target) {
            reset();
            return *this;
        }
        dropDead();
        World* home = detail::worldOf(*target);
        for (Entry& entry : entries_) {
            if (entry.home == home) {
                entry.target = Ref<T>(target);
                return *this;
            }
        }
        entries_.push_back({Ref<T>(target), home});
        return *this;
    }
    PerWorld& operator=(const Ref<T>& target) { return *this = target.get(); }
    PerWorld& operator=(std::nullptr_t) { return *this = static_cast<T*>(nullptr); }

    // The current world's live entry, or null.
    T* get() const {
        World* here = currentWorld();
        for (const Entry& entry : entries_) {
            if (entry.home == here) return entry.target.get();
        }
        return nullptr;
    }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    operator Ref<T>() const { return Ref<T>(get()); }

    // Clears the current world's entry (and forgets destroyed targets).
    void reset() {
        dropDead();
        std::erase_if(entries_, [here = currentWorld()](const Entry& entry) { return entry.home == here; });
    }

    // Forgets every world's entry.
    void clear() { entries_.clear(); }

    friend bool operator==(const PerWorld& a, const T* b) { return a.get() == b; }

private:
    // A live target keeps its world alive, so home is only compared while target tests true.
    struct Entry {
        Ref<T> target;
        World* home = nullptr;
    };

    static World* currentWorld() { return World::hasCurrent() ? &World::current() : nullptr; }
    void dropDead() {
        std::erase_if(entries_, [](const Entry& entry) { return !entry.target; });
    }

    std::vector<Entry> entries_;  // at most one per world
};

}  // namespace host

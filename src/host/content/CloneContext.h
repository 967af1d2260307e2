#pragma once

#include <unordered_map>

#include "host/core/Ref.h"

namespace host {

// Maps the objects and components of a hierarchy being copied to their copies, so that references
// inside the copied hierarchy point into the copy and references outside it stay as they are.
class CloneContext final {
public:
    void map(const Object* original, Object* copy) { copies_[original] = copy; }
    Object* copyOf(const Object* original) const {
        const auto it = copies_.find(original);
        return it == copies_.end() ? nullptr : it->second;
    }

    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return Ref<T>();
        if (Object* copy = copyOf(target)) return Ref<T>(dynamic_cast<T*>(copy));
        return ref;
    }

private:
    std::unordered_map<const Object*, Object*> copies_;
};

}  // namespace host

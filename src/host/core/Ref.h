#pragma once

#include <memory>
#include <type_traits>

#include "host/core/Object.h"

namespace host {

// Weak handle to a host object. Tests false once its target is destroyed: this is the one
// existence test, and every use tests it first.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            token_ = static_cast<const Object*>(target)->livenessToken();
            target_ = target;
        }
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    explicit operator bool() const { return token_ && *token_ != nullptr; }
    T* get() const { return *this ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }

    void reset() {
        token_.reset();
        target_ = nullptr;
    }

    // Two refs are equal when they name the same live target (or are both empty/dead).
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    std::shared_ptr<Object*> token_;
    T* target_ = nullptr;
};

template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
    return Ref<T>(dynamic_cast<T*>(ref.get()));
}

}  // namespace host

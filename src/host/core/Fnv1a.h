#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace host {

// 64-bit FNV-1a: a small, stable content hash for cache keys and file checksums. Not for
// anything an adversary chooses.
class Fnv1a final {
public:
    void add(std::span<const std::byte> bytes);
    template <class T>
    void addValue(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        add(std::as_bytes(std::span<const T, 1>(&value, 1)));
    }
    template <class T>
    void addRange(std::span<const T> values) {
        static_assert(std::is_trivially_copyable_v<T>);
        addValue(static_cast<std::uint64_t>(values.size()));
        add(std::as_bytes(values));
    }
    std::uint64_t value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037ull;
};

}  // namespace host

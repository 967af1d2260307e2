/*
 * Folds bytes into the running hash in order, so consecutive calls chain.
 */
#include "host/core/Fnv1a.h"

namespace host {

void Fnv1a::add(std::span<const std::byte> bytes) {
    for (std::byte b : bytes) {
        hash_ ^= static_cast<std::uint64_t>(b);
        hash_ *= 1099511628211ull;
    }
}

}  // namespace host

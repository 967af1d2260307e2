#pragma once

#include <cstdint>
#include <vector>

#include "host/nav/NavGeometrySource.h"

namespace host {
class NavigationSystem;
}

// Added as the last geometry source of a NavigationSystem, it sees the whole geometry of every
// collection and notes the cache key the system is about to look up: the key of the mesh the
// system made, whenever in the frame it made it.
class NavKeyRecorder final : public host::NavGeometrySource {
public:
    explicit NavKeyRecorder(host::NavigationSystem& navigation);
    ~NavKeyRecorder() override;

    void collectNavGeometry(host::NavGeometry& out) override;
    const std::vector<std::uint64_t>& keys() const { return keys_; }

private:
    host::NavigationSystem& navigation_;
    std::vector<std::uint64_t> keys_;
};

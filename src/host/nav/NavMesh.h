#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include <glm/glm.hpp>

#include "host/nav/NavPath.h"
#include "host/nav/NavRaycastHit.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace host {

class DebugDraw;

// A baked navigation mesh (one Detour tile) with its query object. Queries run on the main
// thread only (Detour's query keeps scratch state).
class NavMesh final {
public:
    static constexpr std::uint16_t walkFlag = 1;  // set on every baked polygon

    // Adopts a copy of a baked Detour tile; null (with a warning) when the bytes are not one.
    static std::unique_ptr<NavMesh> fromData(std::span<const std::uint8_t> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    std::span<const std::uint8_t> data() const;  // the tile, as stored in the cache
    int polygonCount() const;
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;

    // Nearest point of the mesh to `position`, searching a growing box up to the whole mesh;
    // empty only when the mesh has no polygon.
    std::optional<glm::vec3> findNearestPoint(const glm::vec3& position) const;
    // Nearest point within `halfExtents` of `position` (m), else empty.
    std::optional<glm::vec3> findNearestPoint(const glm::vec3& position, const glm::vec3& halfExtents) const;
    // True when `position` is within `tolerance` (m) of the mesh surface.
    bool isOnMesh(const glm::vec3& position, float tolerance = 0.5f) const;
    // Both ends are snapped to the mesh first.
    NavPath findPath(const glm::vec3& start, const glm::vec3& goal) const;
    NavRaycastHit raycast(const glm::vec3& start, const glm::vec3& end) const;

    // Polygon edges: borders in `borderColor`, shared edges in `innerColor`.
    void drawDebug(DebugDraw& draw, const glm::vec4& borderColor = {0.1f, 0.4f, 1.0f, 1.0f},
                   const glm::vec4& innerColor = {0.3f, 0.7f, 1.0f, 0.4f}) const;

    dtNavMesh& detour() const { return *mesh_; }
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh() = default;
    std::uint32_t nearestPoly(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& nearest) const;

    dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    std::unique_ptr<dtQueryFilter> filter_;
};

}  // namespace host

// Notes
// - Positions are the game's world coordinates unchanged: Recast's y-up axes agree with the
//   game's, and its "up-facing" winding is the game's clockwise-from-above.
// - Polygon refs are 32-bit (the Debian build of Detour); one tile holds up to 2^22 polygons.

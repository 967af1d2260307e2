/*
 * Wraps a single baked Detour tile and answers nearest-point, path and ray queries on it. fromData
 * checks the bytes, gives Detour its own copy, then sets up the query object and filter that the
 * searches share. Public queries first go through nearestPoly, which turns a world position into a
 * polygon ref and a point on that polygon; a ref of 0 means nothing was near. Detour's results are
 * then turned into glm vectors, with partial paths and blocked rays reported in the returned
 * structs. Tile 0 is the whole mesh, so the accessors and drawDebug read it directly.
 */
#include "host/nav/NavMesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include "host/core/Log.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "host/nav/DebugDraw.h"

namespace host {

namespace {

// Search nodes the query may use. A search that runs out ends with a partial path, which findPath
// reports as not complete.
constexpr int maxQueryNodes = 4096;
constexpr int maxPathPolys = 1024;
constexpr int maxStraightCorners = 256;

const float* ptr(const glm::vec3& v) { return &v.x; }

// Size a tile with these counts occupies; Detour trusts the header, so we check it first.
std::size_t expectedTileSize(const dtMeshHeader& h) {
    // Detour pads each section of a tile to 4 bytes, so 13 bytes take 16. Leaving out the padding
    // would make good tiles fail the size comparison.
    const auto a4 = [](std::size_t n) { return (n + 3) & ~std::size_t(3); };
    return a4(sizeof(dtMeshHeader)) + a4(sizeof(float) * 3 * std::size_t(h.vertCount)) +
           a4(sizeof(dtPoly) * std::size_t(h.polyCount)) + a4(sizeof(dtLink) * std::size_t(h.maxLinkCount)) +
           a4(sizeof(dtPolyDetail) * std::size_t(h.detailMeshCount)) +
           a4(sizeof(float) * 3 * std::size_t(h.detailVertCount)) + a4(std::size_t(4) * std::size_t(h.detailTriCount)) +
           a4(sizeof(dtBVNode) * std::size_t(h.bvNodeCount)) +
           a4(sizeof(dtOffMeshConnection) * std::size_t(h.offMeshConCount));
}

bool plausibleHeader(std::span<const std::uint8_t> data) {
    if (data.size() < sizeof(dtMeshHeader)) return false;
    dtMeshHeader h;
    // Copied out because the span may not be aligned for a dtMeshHeader.
    std::memcpy(&h, data.data(), sizeof h);
    if (h.magic != DT_NAVMESH_MAGIC || h.version != DT_NAVMESH_VERSION) return false;
    // Negative counts must go before expectedTileSize, whose casts to size_t would turn them into
    // huge numbers.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount, h.detailTriCount,
                      h.bvNodeCount, h.offMeshConCount})
        if (count < 0) return false;
    return h.polyCount > 0 && expectedTileSize(h) == data.size();
}

}  // namespace

std::unique_ptr<NavMesh> NavMesh::fromData(std::span<const std::uint8_t> data) {
    if (!plausibleHeader(data) || data.size() > std::size_t(INT32_MAX)) {
        log::warning("navmesh: {} bytes are not a navmesh tile", data.size());
        return nullptr;
    }
    // From here on an early return destroys the half-built object, and the destructor frees
    // whatever was allocated so far.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
    if (!copy) return nullptr;
    std::memcpy(copy, data.data(), data.size());
    nav->mesh_ = dtAllocNavMesh();
    // The mesh owns the copy only once it has accepted it.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
        dtFree(copy);
        log::warning("navmesh: Detour refused the tile");
        return nullptr;
    }
    nav->query_ = dtAllocNavMeshQuery();
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_, maxQueryNodes))) return nullptr;
    nav->filter_ = std::make_unique<dtQueryFilter>();
    // A polygon passes when it shares a bit with the include flags and none with the exclude
    // flags.
    nav->filter_->setIncludeFlags(walkFlag);
    nav->filter_->setExcludeFlags(0);
    return nav;
}

NavMesh::~NavMesh() {
    // The query holds a pointer to the mesh, so it goes first. Both calls accept null, as the
    // early returns in fromData need.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::span<const std::uint8_t> NavMesh::data() const {
    // The cast picks Detour's const getTile; the non-const overload is private. The returned span
    // points into the mesh's memory and is valid only while this object lives.
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    return {tile->data, static_cast<std::size_t>(tile->dataSize)};
}

int NavMesh::polygonCount() const { return static_cast<const dtNavMesh*>(mesh_)->getTile(0)->header->polyCount; }

glm::vec3 NavMesh::boundsMin() const {
    const float* b = static_cast<const dtNavMesh*>(mesh_)->getTile(0)->header->bmin;
    return {b[0], b[1], b[2]};
}

glm::vec3 NavMesh::boundsMax() const {
    const float* b = static_cast<const dtNavMesh*>(mesh_)->getTile(0)->header->bmax;
    return {b[0], b[1], b[2]};
}

std::uint32_t NavMesh::nearestPoly(const glm::vec3& position, const glm::vec3& halfExtents, glm::vec3& nearest) const {
    // Detour's tile search never ends on NaN or infinite bounds: no polygon is near such a point.
    if (!std::isfinite(position.x + position.y + position.z + halfExtents.x + halfExtents.y + halfExtents.z)) return 0;
    dtPolyRef ref = 0;
    // Detour also reports success when the box holds no polygon and leaves the ref at 0, so
    // callers test the ref alone.
    if (dtStatusFailed(query_->findNearestPoly(ptr(position), ptr(halfExtents), filter_.get(), &ref, &nearest.x)))
        return 0;
    return ref;
}

std::optional<glm::vec3> NavMesh::findNearestPoint(const glm::vec3& position, const glm::vec3& halfExtents) const {
    glm::vec3 nearest(0.0f);
    if (nearestPoly(position, halfExtents, nearest) == 0) return std::nullopt;
    return nearest;
}

std::optional<glm::vec3> NavMesh::findNearestPoint(const glm::vec3& position) const {
    // Small boxes first: Detour tests every polygon the box touches.
    const glm::vec3 size = boundsMax() - boundsMin();
    // Half extent that covers the mesh from this position: the distance to one corner plus more
    // than the box's diagonal. A mesh of 100 x 10 x 60 m seen from boundsMin gives 200, so the
    // tries use 2, 8, 32, 128 and then 200.
    const float whole = 2.0f * glm::max(size.x, glm::max(size.y, size.z)) + glm::distance(position, boundsMin());
    for (float half = 2.0f;; half *= 4.0f) {
        const glm::vec3 extents(glm::min(half, whole), glm::min(2.0f * half, whole), glm::min(half, whole));
        if (auto p = findNearestPoint(position, extents)) return p;
        if (half >= whole) return std::nullopt;
    }
}

bool NavMesh::isOnMesh(const glm::vec3& position, float tolerance) const {
    const auto p = findNearestPoint(position, glm::vec3(tolerance));
    // The box reaches further than the tolerance at its corners: at 0.5, an offset of (0.4, 0,
    // 0.4) is inside it but 0.57 m away.
    return p && glm::distance(*p, position) <= tolerance;
}

NavPath NavMesh::findPath(const glm::vec3& start, const glm::vec3& goal) const {
    NavPath path;
    glm::vec3 from(0.0f), to(0.0f);
    // The start must have mesh within this reach or the path is empty. The goal may be further
    // off, as it falls back to the growing search.
    const glm::vec3 reach(4.0f, 8.0f, 4.0f);
    const dtPolyRef startRef = nearestPoly(start, reach, from);
    dtPolyRef goalRef = nearestPoly(goal, reach, to);
    if (startRef == 0) return path;
    if (goalRef == 0) {
        const auto snapped = findNearestPoint(goal);
        if (!snapped) return path;
        // The growing search returns only a point, so a tiny box around it fetches the polygon
        // ref.
        goalRef = nearestPoly(*snapped, glm::vec3(0.1f), to);
        if (goalRef == 0) return path;
    }
    dtPolyRef polys[maxPathPolys];
    int polyCount = 0;
    const dtStatus status =
        query_->findPath(startRef, goalRef, ptr(from), ptr(to), filter_.get(), polys, &polyCount, maxPathPolys);
    if (dtStatusFailed(status) || polyCount == 0) return path;
    glm::vec3 end = to;
    // Detour counts a partial path as success, so the last polygon tells whether the goal was
    // reached.
    path.complete = polys[polyCount - 1] == goalRef;
    // A partial path has to end on its last polygon, so the end moves to the point there closest
    // to the goal.
    if (!path.complete) query_->closestPointOnPoly(polys[polyCount - 1], ptr(to), &end.x, nullptr);
    float corners[maxStraightCorners * 3];
    int cornerCount = 0;
    if (dtStatusFailed(query_->findStraightPath(ptr(from), ptr(end), polys, polyCount, corners, nullptr, nullptr,
                                                &cornerCount, maxStraightCorners)))
        return NavPath{};
    // A failure above returns a fresh NavPath because complete may already be true in this one.
    path.corners.reserve(static_cast<std::size_t>(cornerCount));
    for (int i = 0; i < cornerCount; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    return path;
}

NavRaycastHit NavMesh::raycast(const glm::vec3& start, const glm::vec3& end) const {
    NavRaycastHit hit;
    glm::vec3 from(0.0f);
    const dtPolyRef startRef = nearestPoly(start, glm::vec3(2.0f, 4.0f, 2.0f), from);
    if (startRef == 0) {
        // Off the mesh there is nothing to walk on, so the ray counts as blocked at once, with
        // zero normal and distance.
        hit.hit = true;
        hit.position = start;
        return hit;
    }
    float t = 0.0f;
    dtPolyRef visited[maxPathPolys];
    int visitedCount = 0;
    query_->raycast(startRef, ptr(from), ptr(end), filter_.get(), &t, &hit.normal.x, visited, &visitedCount,
                    maxPathPolys);
    // Detour sets t to FLT_MAX when the ray reaches its end; otherwise t is the fraction walked,
    // so 0.3 of a 10 m line stops at 3 m.
    hit.hit = t <= 1.0f;
    const glm::vec3 stop = hit.hit ? from + (end - from) * t : end;
    hit.position = stop;
    // The ray runs on the ground plane, so the line's own height can be above or below the
    // surface. The last polygon visited supplies the real height; if it has none at that point,
    // the line's height stays.
    if (visitedCount > 0) {
        float height = stop.y;
        if (dtStatusSucceed(query_->getPolyHeight(visited[visitedCount - 1], ptr(stop), &height)))
            hit.position.y = height;
    }
    hit.distance = glm::distance(glm::vec2(from.x, from.z), glm::vec2(stop.x, stop.z));
    return hit;
}

void NavMesh::drawDebug(DebugDraw& draw, const glm::vec4& borderColor, const glm::vec4& innerColor) const {
    const dtMeshTile* tile = static_cast<const dtNavMesh*>(mesh_)->getTile(0);
    const glm::vec3 lift(0.0f, 0.05f, 0.0f);  // keeps lines above the ground they lie on
    const auto vertex = [&](int i) {
        const float* v = &tile->verts[3 * i];
        return glm::vec3(v[0], v[1], v[2]) + lift;
    };
    for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& poly = tile->polys[i];
        if (poly.getType() != DT_POLYTYPE_GROUND) continue;
        for (int j = 0; j < poly.vertCount; ++j) {
            const unsigned short neighbour = poly.neis[j];
            // Detour stores the neighbour's index plus one, with 0 for no neighbour. If polygons 2
            // and 5 share an edge, polygon 2 reads 6 and draws it, while polygon 5 reads 3 and
            // skips it because 2 < 5.
            const bool border = neighbour == 0 || (neighbour & DT_EXT_LINK);
            if (!border && neighbour - 1 < i) continue;  // shared edges once
            draw.line(vertex(poly.verts[j]), vertex(poly.verts[(j + 1) % poly.vertCount]),
                      border ? borderColor : innerColor);
        }
    }
}

}  // namespace host

/*
 * Bakes triangles into the bytes of one Detour tile. Input is checked first, then the geometry is
 * voxelised into columns, obstacles are filled solid, unwalkable spots are filtered out and the
 * free space is shrunk by the agent's radius; what is left becomes regions, contours, polygons and
 * finally tile data. The stages build on earlier results, so their order matters, and a failing
 * one ends the bake with an empty vector. build then loads the bytes through NavMesh::fromData and
 * gives null for an empty bake.
 */
#include "host/nav/NavMeshBuilder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <Recast.h>
#include "host/core/Log.h"

#include <algorithm>
#include <cmath>

#include "host/nav/NavGeometry.h"
#include "host/nav/NavMesh.h"

namespace host {

namespace {

constexpr std::int64_t maxCells = 4096 * 4096;  // about 2 km square at 0.5 m
constexpr double kMaxCellsPerSide = 65536.0;    // a long thin field is bounded too

// Forwards Recast's own warnings and errors to the log.
class BuildContext final : public rcContext {
public:
    BuildContext() : rcContext(true) { enableTimer(false); }

protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_PROGRESS) return;
        log::warning("navmesh bake: {}", std::string_view(msg, static_cast<std::size_t>(len)));
    }
};

// Binds each Recast type to its own free function, so the early returns in bake release whatever
// was built so far.
template <class T, void (*Free)(T*)>
struct RecastDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RecastDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield =
    std::unique_ptr<rcCompactHeightfield, RecastDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RecastDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RecastDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RecastDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

rcConfig makeConfig(const NavGeometry& geometry, const NavBakeSettings& s) {
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = std::clamp(s.agentMaxSlope, 0.0f, 89.9f);
    // Metres become whole cells with rounding against the agent: height and radius up, climb down.
    // At a cell height of 0.25 m, 1.9 m of height is 7.6, so 8 cells, and a 0.4 m climb is 1.6, so
    // 1 cell. Recast needs a walkable height of at least 3.
    cfg.walkableHeight = std::max(3, static_cast<int>(std::ceil(s.agentHeight / s.cellHeight)));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / s.cellHeight));
    cfg.walkableRadius = std::clamp(static_cast<int>(std::ceil(s.agentRadius / s.cellSize)), 0, 254);
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / s.cellSize);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Region sizes are given as the side of a square in cells; Recast wants areas, so 8 becomes
    // 64.
    cfg.minRegionArea = static_cast<int>(s.regionMinSize * s.regionMinSize);
    cfg.mergeRegionArea = static_cast<int>(s.regionMergeSize * s.regionMergeSize);
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // The sample distance is in cells and becomes metres, 6 at a 0.5 m cell giving 3; below 0.9 it
    // becomes 0, which turns detail sampling off.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f ? 0.0f : s.cellSize * s.detailSampleDistance;
    cfg.detailSampleMaxError = s.cellHeight * s.detailMaxError;
    const glm::vec3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    std::copy(&lo.x, &lo.x + 3, cfg.bmin);
    std::copy(&hi.x, &hi.x + 3, cfg.bmax);
    // Headroom so the top surface keeps its clearance inside the field.
    cfg.bmax[1] += s.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

// Fills every cell under an obstacle triangle with a solid unwalkable column from the
// obstacle's lowest point up to the triangle.
void fillObstacleColumns(rcContext& ctx, const NavGeometry& geometry, const rcConfig& cfg, rcHeightfield& hf) {
    const std::vector<float>& v = geometry.vertices();
    const std::vector<int>& idx = geometry.indices();
    for (int t = 0; t < geometry.triangleCount(); ++t) {
        if (geometry.surfaces()[t] != NavGeometry::Surface::Obstacle) continue;
        const float* a = &v[3 * idx[3 * t]];
        const float* b = &v[3 * idx[3 * t + 1]];
        const float* c = &v[3 * idx[3 * t + 2]];
        // Twice the signed area seen on the ground plane. Its sign follows the winding, and
        // dividing by it below makes the weights positive inside for either winding.
        const float area = (b[0] - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (b[2] - a[2]);
        if (std::abs(area) < 1e-6f) continue;  // vertical: its rasterised wall is enough
        const float minX = std::min({a[0], b[0], c[0]}), maxX = std::max({a[0], b[0], c[0]});
        const float minZ = std::min({a[2], b[2], c[2]}), maxZ = std::max({a[2], b[2], c[2]});
        // Cell range under the triangle, clamped to the grid because a vertex on the maximum bound
        // can floor to one cell past the end.
        const int x0 = std::max(0, static_cast<int>(std::floor((minX - cfg.bmin[0]) / cfg.cs)));
        const int x1 = std::min(cfg.width - 1, static_cast<int>(std::floor((maxX - cfg.bmin[0]) / cfg.cs)));
        const int z0 = std::max(0, static_cast<int>(std::floor((minZ - cfg.bmin[2]) / cfg.cs)));
        const int z1 = std::min(cfg.height - 1, static_cast<int>(std::floor((maxZ - cfg.bmin[2]) / cfg.cs)));
        // Rounded down here and up for the top, so the column covers the obstacle's full height.
        // With 0.2 m cells, a base 0.5 m above the field's bottom is 2.5, so 2, and a surface at
        // 1.3 m is 6.5, so 7.
        const int base =
            std::max(0, static_cast<int>(std::floor((geometry.obstacleBases()[t] - cfg.bmin[1]) / cfg.ch)));
        for (int z = z0; z <= z1; ++z) {
            for (int x = x0; x <= x1; ++x) {
                const float px = cfg.bmin[0] + (x + 0.5f) * cfg.cs, pz = cfg.bmin[2] + (z + 0.5f) * cfg.cs;
                // Barycentric weights of the cell centre on the ground plane.
                const float wb = ((px - a[0]) * (c[2] - a[2]) - (c[0] - a[0]) * (pz - a[2])) / area;
                const float wc = ((b[0] - a[0]) * (pz - a[2]) - (px - a[0]) * (b[2] - a[2])) / area;
                const float wa = 1.0f - wb - wc;
                // A negative weight puts the centre outside the triangle; cells merely touched by
                // an edge are left to the rasteriser.
                if (wa < 0.0f || wb < 0.0f || wc < 0.0f) continue;
                const float y = wa * a[1] + wb * b[1] + wc * c[1];
                const int top =
                    std::clamp(static_cast<int>(std::ceil((y - cfg.bmin[1]) / cfg.ch)), base + 1, RC_SPAN_MAX_HEIGHT);
                if (base >= top) continue;
                // Recast merges the span with those it overlaps in this cell, so ground buried in
                // the column stops being a floor of its own.
                rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(base), static_cast<unsigned short>(top),
                          RC_NULL_AREA, cfg.walkableClimb);
            }
        }
    }
}

}  // namespace

std::vector<std::uint8_t> NavMeshBuilder::bake(const NavGeometry& geometry, const NavBakeSettings& settings) {
    if (!geometry.hasWalkable()) {
        log::warning("navmesh bake: no walkable geometry");
        return {};
    }
    // Written as !(x > 0) so that NaN is refused as well.
    if (!(settings.cellSize > 0.0f) || !(settings.cellHeight > 0.0f) || !(settings.agentHeight > 0.0f)) {
        log::warning("navmesh bake: cell size, cell height and agent height must be positive");
        return {};
    }
    // Checked in double before Recast turns the extent into int cell counts, which overflow for
    // very large coordinates and then ask for a huge allocation.
    const glm::vec3 lo = geometry.boundsMin(), hi = geometry.boundsMax();
    const double cellsX = (double(hi.x) - double(lo.x)) / settings.cellSize;
    const double cellsZ = (double(hi.z) - double(lo.z)) / settings.cellSize;
    // At 0.5 m cells, 2000 x 2000 m is 16 million cells and passes, while 3000 x 3000 m is 36
    // million and does not. A strip of 40000 x 10 m has only 1.6 million but fails on its 80000
    // cells along one side.
    if (!std::isfinite(cellsX) || !std::isfinite(cellsZ) || !std::isfinite(double(lo.y)) ||
        !std::isfinite(double(hi.y)) || cellsX * cellsZ > double(maxCells) || cellsX > kMaxCellsPerSide ||
        cellsZ > kMaxCellsPerSide) {
        log::error(
            "navmesh bake: walkable bounds ({}, {}, {})..({}, {}, {}) at a {} m cell size need {:.0f} x {:.0f} cells, "
            "more than {} in all or {} a side; raise the cell size or bring the geometry nearer the origin",
            lo.x, lo.y, lo.z, hi.x, hi.y, hi.z, settings.cellSize, cellsX, cellsZ, maxCells, kMaxCellsPerSide);
        return {};
    }
    BuildContext ctx;
    const rcConfig cfg = makeConfig(geometry, settings);

    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return {};
    const int triangles = geometry.triangleCount();
    std::vector<unsigned char> areas(static_cast<std::size_t>(triangles), RC_NULL_AREA);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, geometry.vertices().data(), geometry.vertexCount(),
                            geometry.indices().data(), triangles, areas.data());
    // Has to follow the slope marking, which knows nothing of obstacles and would leave their flat
    // tops walkable.
    for (int t = 0; t < triangles; ++t)
        if (geometry.surfaces()[t] == NavGeometry::Surface::Obstacle) areas[t] = RC_NULL_AREA;
    if (!rcRasterizeTriangles(&ctx, geometry.vertices().data(), geometry.vertexCount(), geometry.indices().data(),
                              areas.data(), triangles, *solid, cfg.walkableClimb))
        return {};
    fillObstacleColumns(ctx, geometry, cfg, *solid);

    // This filter can make a low step walkable again, so it comes before the two that only take
    // walkability away.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf)) return {};
    solid.reset();
    // Pulls the walkable area back from walls and edges so that an agent's centre can follow the
    // border. A 0.6 m radius on 0.5 m cells is 2 cells, so about 1 m is removed.
    if (cfg.walkableRadius > 0 && !rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return {};
    if (!rcBuildDistanceField(&ctx, *chf)) return {};
    // The 0 is the border size: a lone tile has no neighbours to overlap.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return {};

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours)) return {};
    PolyMesh mesh(rcAllocPolyMesh());
    if (!mesh || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *mesh)) return {};
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    // Reads heights back from the compact field, which is why chf must live until here.
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *mesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return {};
    // Recast treats an empty mesh as success, so it is caught here.
    if (mesh->npolys == 0) {
        log::warning("navmesh bake: no walkable area left after agent clearance");
        return {};
    }
    // Polygons index vertices with 16 bits; checking here gives a more useful message than
    // Detour's plain refusal.
    if (mesh->nverts >= 0xffff) {
        log::warning("navmesh bake: {} vertices is more than one tile holds; raise the cell size", mesh->nverts);
        return {};
    }
    // Queries accept only polygons carrying walkFlag, so one left at 0 is invisible to them.
    for (int i = 0; i < mesh->npolys; ++i) mesh->flags[i] = mesh->areas[i] == RC_WALKABLE_AREA ? NavMesh::walkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = mesh->verts;
    params.vertCount = mesh->nverts;
    params.polys = mesh->polys;
    params.polyAreas = mesh->areas;
    params.polyFlags = mesh->flags;
    params.polyCount = mesh->npolys;
    params.nvp = mesh->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // Agent sizes go to Detour in metres, while the mesh vertices stay in cells: with cs = 0.5, x
    // = 10 means 5 m from bmin.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    std::copy(mesh->bmin, mesh->bmin + 3, params.bmin);
    std::copy(mesh->bmax, mesh->bmax + 3, params.bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int size = 0;
    if (!dtCreateNavMeshData(&params, &data, &size)) {
        log::warning("navmesh bake: Detour could not create the tile");
        return {};
    }
    // Detour allocated the buffer with dtAlloc, so it is copied out and given back with dtFree.
    std::vector<std::uint8_t> out(data, data + size);
    dtFree(data);
    return out;
}

std::unique_ptr<NavMesh> NavMeshBuilder::build(const NavGeometry& geometry, const NavBakeSettings& settings) {
    const std::vector<std::uint8_t> data = bake(geometry, settings);
    return data.empty() ? nullptr : NavMesh::fromData(data);
}

}  // namespace host

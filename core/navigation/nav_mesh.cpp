/*
 * Bakes triangles into a Detour mesh and answers point, route and line queries on it. The bake
 * runs Recast's stages in a strict order, each working on what the one before produced, and packs
 * the result into a single tile. Queries share one query object and one filter, so closing a
 * doorway polygon through its flags hides it from later nearest-point and corridor searches
 * without a new bake. For a whole path, nearest_point gives the start, find_route the polygon
 * corridor and straight_path the corners along it.
 */
#include "core/navigation/nav_mesh.h"

#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/navigation/detour_vectors.h"

namespace he {

// nearest_point passes the address of a NavPoint's poly to Detour as a dtPolyRef, so both types
// need the same width; a Detour built with 64-bit references stops here.
static_assert(sizeof(dtPolyRef) == sizeof(NavPolyRef), "the packaged Detour uses 32-bit polygon references");

namespace {

// Flags are bits that combine: a closed doorway holds 1 | 2 = 3, and the filter's exclude mask
// then rejects it although the include mask matches.
constexpr unsigned short kWalkFlag = 1;    // every baked polygon can be walked
constexpr unsigned short kClosedFlag = 2;  // a doorway polygon with something standing on it
// Must differ from Recast's null area (0) and RC_WALKABLE_AREA (63), or doorway floor would vanish
// or merge with the ordinary floor.
constexpr unsigned char kDoorwayArea = 1;  // Recast's area id of the floor under doorways
constexpr int kMaxStraightPath = 512;
// Search nodes available to one findPath; when they run out Detour returns the corridor to the
// best node so far, which find_route reports as incomplete.
constexpr int kQueryNodes = 4096;

// Keeps Recast's error lines so a failed bake can say why.
class BakeContext : public rcContext {
public:
    BakeContext() : rcContext(true) { enableTimer(false); }
    std::string last_error;

protected:
    // Each error replaces the one before, so a failing step is reported with the latest message.
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        if (category == RC_LOG_ERROR) last_error.assign(msg, static_cast<size_t>(len));
    }
};

// The free function is part of the type, so every early return from the bake hands Recast's
// objects back to Recast's own allocator.
template <class T, void (*Free)(T*)>
struct RcDeleter {
    void operator()(T* p) const { Free(p); }
};
using Heightfield = std::unique_ptr<rcHeightfield, RcDeleter<rcHeightfield, rcFreeHeightField>>;
using CompactHeightfield = std::unique_ptr<rcCompactHeightfield, RcDeleter<rcCompactHeightfield, rcFreeCompactHeightfield>>;
using ContourSet = std::unique_ptr<rcContourSet, RcDeleter<rcContourSet, rcFreeContourSet>>;
using PolyMesh = std::unique_ptr<rcPolyMesh, RcDeleter<rcPolyMesh, rcFreePolyMesh>>;
using PolyMeshDetail = std::unique_ptr<rcPolyMeshDetail, RcDeleter<rcPolyMeshDetail, rcFreePolyMeshDetail>>;

using nav::raw;
using nav::vec;

// Recast's knobs derived from the scene's settings. Region sizes are kept in
// square metres so that a finer grid does not change which islands survive.
rcConfig make_config(const NavBakeSettings& s, const float* bmin, const float* bmax) {
    rcConfig cfg{};
    cfg.cs = s.cell_size;
    cfg.ch = s.cell_height;
    cfg.walkableSlopeAngle = s.agent_max_slope;
    // Headroom rounds up and climb rounds down, so voxel rounding never lets the walker through a
    // lower gap or up a higher step than asked. The defaults give 2.0 / 0.1 = 20 and 0.4 / 0.1 = 4
    // voxels.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agent_height / s.cell_height));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agent_max_climb / s.cell_height));
    // The small subtraction absorbs float error: a quotient of 2.00001 stays at 2 voxels instead
    // of costing a whole extra one at each wall.
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agent_radius / s.cell_size - 1e-4f));
    cfg.maxEdgeLen = static_cast<int>(12.0f / s.cell_size);
    cfg.maxSimplificationError = 1.3f;
    const float cell_area = s.cell_size * s.cell_size;
    // At a cell size of 0.25 a cell covers 0.0625, giving 8 cells here and 128 for merging; coarse
    // cells would truncate to 0, hence the floor of 1.
    cfg.minRegionArea = std::max(1, static_cast<int>(0.5f / cell_area));
    cfg.mergeRegionArea = std::max(1, static_cast<int>(8.0f / cell_area));
    // Detour's own limit per polygon; dtCreateNavMeshData refuses a larger value.
    cfg.maxVertsPerPoly = 6;
    // Cells smaller than 0.15 get 0, which turns extra height samples off; the default 0.25
    // samples every 1.5 units.
    cfg.detailSampleDist = s.cell_size * 6.0f < 0.9f ? 0.0f : s.cell_size * 6.0f;
    cfg.detailSampleMaxError = s.cell_height;
    rcVcopy(cfg.bmin, bmin);
    rcVcopy(cfg.bmax, bmax);
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    return cfg;
}

}  // namespace

// The deleters are plain function pointers, so the header gets by with forward declarations of the
// Detour classes.
NavMesh::NavMesh()
    : mesh_(nullptr, [](dtNavMesh* m) { dtFreeNavMesh(m); }),
      query_(nullptr, [](dtNavMeshQuery* q) { dtFreeNavMeshQuery(q); }) {}

// Defined here because deleting the filter needs the complete dtQueryFilter. Members go in reverse
// order of declaration, so the query is freed before the mesh it points to.
NavMesh::~NavMesh() = default;

Result<std::unique_ptr<NavMesh>> NavMesh::bake(const NavBuildInput& input, const NavBakeSettings& settings) {
    if (const char* bad = settings.problem(); *bad) return failure(bad);
    if (input.empty()) return failure("no geometry to bake");
    const int nv = static_cast<int>(input.vertices.size());
    const int nt = static_cast<int>(input.triangle_count());
    // Recast indexes the vertices without checking. Passing this loop also proves that there is at
    // least one vertex, which the access to vertices[0] below needs.
    for (int index : input.triangles)
        if (index < 0 || index >= nv) {
            return failure("a triangle names vertex " + std::to_string(index) + " of " + std::to_string(nv));
        }

    BakeContext ctx;
    // Recast reads the vertices as one flat float array, which relies on Vec3 being three packed
    // floats.
    const float* verts = raw(input.vertices[0]);
    float bmin[3], bmax[3];
    rcCalcBounds(verts, nv, bmin, bmax);
    // Recast rounds surface heights up to the next voxel boundary. Starting the
    // grid a hair above a multiple of the cell height puts floors at round
    // heights (the usual case) exactly on a boundary instead of a voxel above it.
    bmin[1] = std::floor(bmin[1] / settings.cell_height) * settings.cell_height + settings.cell_height * 0.01f;
    // Headroom above the highest floor, so spans on top of the level are closed off correctly.
    bmax[1] += settings.agent_height;
    // The voxel grid costs memory per column, and a floor scaled up by mistake
    // would ask for gigabytes: bound it before Recast allocates anything.
    for (int k = 0; k < 3; ++k)
        if (!std::isfinite(bmin[k]) || !std::isfinite(bmax[k])) {
            return failure("the geometry has a vertex that is not a finite number");
        }
    // Checked before make_config casts the grid size to int, and kept in floating point because an
    // int product could wrap round to a small number. Exactly kMaxGridColumns still passes.
    const double columns = std::ceil((bmax[0] - bmin[0]) / settings.cell_size) * std::ceil((bmax[2] - bmin[2]) / settings.cell_size);
    if (columns > static_cast<double>(kMaxGridColumns)) {
        // A float prints with at most 39 digits before the point, so two of them and the words fit
        // in 96 bytes.
        char size[96];
        std::snprintf(size, sizeof size, "%.0f x %.0f units", std::ceil(bmax[0] - bmin[0]), std::ceil(bmax[2] - bmin[2]));
        return failure(std::string("the walkable geometry spans ") + size + ", more than the " + std::to_string(kMaxGridColumns) +
                       " grid cells a bake may use at a cell size of " + std::to_string(settings.cell_size));
    }
    rcConfig cfg = make_config(settings, bmin, bmax);
    auto fail = [&](const char* step) {
        return failure(std::string(step) + " failed" + (ctx.last_error.empty() ? "" : ": " + ctx.last_error));
    };

    // Voxelise: every triangle becomes solid, the gentle ones walkable on top.
    Heightfield solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
        return fail("creating the voxel grid");
    // Zero is Recast's null area. The marking below only raises triangles gentle enough to walk
    // on, so the others stay solid but unwalkable.
    std::vector<unsigned char> areas(static_cast<size_t>(nt), 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, input.triangles.data(), nt, areas.data());
    if (!rcRasterizeTriangles(&ctx, verts, nv, input.triangles.data(), areas.data(), nt, *solid, cfg.walkableClimb))
        return fail("rasterising the geometry");

    // Steps within climb stay walkable; ledges and low ceilings do not.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    // These two filters take walkability away while the one above grants it, so they have to come
    // after it.
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    CompactHeightfield chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return fail("compacting the voxels");
    // The compact form has all that the later stages need, so the voxel grid is released now to
    // lower peak memory.
    solid.reset();
    // Runs before the doorways are marked: rcMarkBoxArea leaves null cells alone, so marking
    // cannot bring back floor that was eroded here.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("keeping clear of walls");
    // A doorway's floor, widened by the clearance so that the two sides
    // of a shut door meet only through it, becomes regions of its own.
    for (const NavBox& d : input.doorways) {
        const float r = settings.agent_radius;
        // The box reaches below the door by a climb and a voxel, to catch floor that lies a little
        // under its lower edge. With the defaults, a door from (0, 0, 0) to (1, 2, 0.1) marks x
        // -0.5 to 1.5, y -0.5 to 2 and z -0.5 to 0.6.
        const float lo[3] = {d.min.x - r, d.min.y - settings.agent_max_climb - settings.cell_height, d.min.z - r};
        const float hi[3] = {d.max.x + r, d.max.y, d.max.z + r};
        rcMarkBoxArea(&ctx, lo, hi, kDoorwayArea, *chf);
    }
    // rcBuildRegions grows its regions from this field, so it must exist first. Regions do not
    // cross area ids, which is what gives doorway floor its own polygons; the border size is 0
    // because a single tile has no neighbours.
    if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field");
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return fail("building regions");

    ContourSet contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return fail("tracing contours");
    PolyMesh poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return fail("building polygons");
    PolyMeshDetail detail(rcAllocPolyMeshDetail());
    if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return fail("building the height detail");
    // Kept until here because the height detail samples its heights from the compact voxels.
    chf.reset();
    contours.reset();
    // Recast counts an empty mesh as success, while the packing below would refuse it with a
    // misleading message about vertex counts.
    if (poly->npolys == 0) return failure("nothing in the geometry is walkable");
    // Recast leaves the flags at zero for the caller to fill, and a polygon without kWalkFlag
    // never passes the filter.
    for (int i = 0; i < poly->npolys; ++i)
        poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA || poly->areas[i] == kDoorwayArea ? kWalkFlag : 0;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units, unlike the voxel counts in cfg.
    params.walkableHeight = settings.agent_height;
    params.walkableRadius = settings.agent_radius;
    params.walkableClimb = settings.agent_max_climb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int data_size = 0;
    if (!dtCreateNavMeshData(&params, &data, &data_size)) {
        return failure("packing the mesh failed (" + std::to_string(poly->nverts) + " vertices; a tile holds fewer than 65535)");
    }

    // The constructor is private, so std::make_unique cannot call it.
    std::unique_ptr<NavMesh> nav(new NavMesh());
    nav->settings_ = settings;
    nav->stats_ = {poly->npolys, poly->nverts, detail->ntris, cfg.width, cfg.height, static_cast<size_t>(data_size)};
    nav->bounds_min_ = vec(bmin);
    nav->bounds_max_ = vec(bmax);
    nav->mesh_.reset(dtAllocNavMesh());
    // DT_TILE_FREE_DATA hands the buffer to the mesh, which then frees it, but only if init
    // succeeds.
    if (!nav->mesh_ || dtStatusFailed(nav->mesh_->init(data, data_size, DT_TILE_FREE_DATA))) {
        dtFree(data);  // the mesh owns the data only once the tile is in
        return failure("Detour refused the baked tile");
    }
    nav->query_.reset(dtAllocNavMeshQuery());
    // The query keeps a pointer to the mesh and writes to its own node pool while searching, so
    // even the const methods must not run at the same time on one NavMesh.
    if (!nav->query_ || dtStatusFailed(nav->query_->init(nav->mesh_.get(), kQueryNodes))) {
        return failure("Detour could not set up queries");
    }
    nav->filter_ = std::make_unique<dtQueryFilter>();
    nav->filter_->setIncludeFlags(kWalkFlag);
    nav->filter_->setExcludeFlags(kClosedFlag);
    const dtNavMesh& m = *nav->mesh_;
    for (int t = 0; t < m.getMaxTiles(); ++t) {
        const dtMeshTile* tile = m.getTile(t);
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) {
            const dtPoly& p = tile->polys[i];
            if (p.getArea() != kDoorwayArea || p.getType() != DT_POLYTYPE_GROUND || p.vertCount == 0) continue;
            Vec3 centre(0.0f);
            for (int j = 0; j < p.vertCount; ++j) centre += vec(&tile->verts[p.verts[j] * 3]);
            // A reference is the tile's base with the polygon's index in the low bits. The order
            // of this list stays fixed after the bake, since set_doorway_closed takes positions in
            // it.
            nav->doorway_polys_.push_back({m.getPolyRefBase(tile) | static_cast<dtPolyRef>(i), centre / float(p.vertCount), false});
        }
    }
    return nav;
}

// Compares with the stored state first, so repeating a call changes nothing and returns false. An
// index past the end throws from at(). Routes found earlier are not updated.
bool NavMesh::set_doorway_closed(size_t index, bool closed) {
    NavDoorwayPoly& d = doorway_polys_.at(index);
    if (d.closed == closed) return false;
    d.closed = closed;
    mesh_->setPolyFlags(d.poly, closed ? kWalkFlag | kClosedFlag : kWalkFlag);
    return true;
}

// Detour reports success with a reference of 0 when the box holds no polygon, so both the status
// and the reference are tested.
std::optional<NavPoint> NavMesh::nearest_point(Vec3 p, Vec3 half_extents) const {
    NavPoint out;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(raw(p), raw(half_extents), filter_.get(), &out.poly, nearest)) || !out.poly)
        return std::nullopt;
    out.position = vec(nearest);
    return out;
}

std::optional<NavPoint> NavMesh::nearest_point_anywhere(Vec3 p) const {
    // Grow the box until it holds the whole level as seen from `p`.
    const Vec3 reach = glm::max(glm::abs(p - bounds_min_), glm::abs(p - bounds_max_));
    // The half sizes grow from (2, 4, 2) to (8, 16, 8) to (32, 64, 32). With a reach of (20, 3,
    // 20) the third box covers the level, and since the search comes before the test, that box is
    // still searched before giving up.
    Vec3 half{2.0f, 4.0f, 2.0f};
    for (;;) {
        if (auto found = nearest_point(p, half)) return found;
        if (glm::all(glm::greaterThanEqual(half, reach))) return std::nullopt;
        half *= 4.0f;
    }
}

// Starts from a route that stays where it is, with no polygons and complete unset, which is what
// the caller gets when no mesh is found near the goal.
NavRoute NavMesh::find_route(const NavPoint& from, Vec3 goal) const {
    NavRoute route;
    route.start = from.position;
    route.end = from.position;
    auto target = nearest_point_anywhere(goal);
    if (!target) return route;
    route.end = target->position;
    std::vector<dtPolyRef> polys(kMaxRoutePolys);
    int count = 0;
    dtStatus status = query_->findPath(from.poly, target->poly, raw(from.position), raw(target->position), filter_.get(),
                                       polys.data(), &count, kMaxRoutePolys);
    if (dtStatusFailed(status) || count == 0) {
        route.polys = {from.poly};
        return route;
    }
    route.polys.assign(polys.begin(), polys.begin() + count);
    // findPath also succeeds with a partial corridor, whether the goal is cut off, the nodes ran
    // out or the buffer filled up, so only the last polygon tells if the goal was reached.
    route.complete = polys[count - 1] == target->poly;
    if (!route.complete) {
        // The goal lies on a part of the mesh we cannot get to: stop at the
        // point of the last reachable polygon that is nearest to it.
        float closest[3];
        if (dtStatusSucceed(query_->closestPointOnPoly(polys[count - 1], raw(target->position), closest, nullptr)))
            route.end = vec(closest);
    }
    return route;
}

std::vector<Vec3> NavMesh::straight_path(const NavRoute& route) const {
    if (route.polys.empty()) return {};
    std::vector<float> points(kMaxStraightPath * 3);
    int count = 0;
    // Flags and polygon references are not wanted, hence the null pointers. A longer line stops
    // after kMaxStraightPath corners, and count stays 0 if Detour rejects the input, giving an
    // empty path.
    query_->findStraightPath(raw(route.start), raw(route.end), route.polys.data(), static_cast<int>(route.polys.size()),
                             points.data(), nullptr, nullptr, &count, kMaxStraightPath);
    std::vector<Vec3> out;
    for (int i = 0; i < count; ++i) out.push_back(vec(&points[static_cast<size_t>(i) * 3]));
    return out;
}

std::vector<Vec3> NavMesh::find_path(Vec3 from, Vec3 goal) const {
    // The start must have mesh within 2 units across and 4 up or down, while find_route looks for
    // the goal at any distance.
    auto start = nearest_point(from, {2.0f, 4.0f, 2.0f});
    if (!start) return {};
    return straight_path(find_route(*start, goal));
}

namespace {
// Calls `f(tile, polygon, index)` for every polygon of every tile of the mesh.
template <class F>
void for_each_polygon(const dtNavMesh& mesh, F&& f) {
    for (int t = 0; t < mesh.getMaxTiles(); ++t) {
        const dtMeshTile* tile = mesh.getTile(t);
        // getMaxTiles counts slots rather than loaded tiles, and an unused slot has no header.
        if (!tile || !tile->header) continue;
        for (int i = 0; i < tile->header->polyCount; ++i) f(*tile, tile->polys[i], i);
    }
}
}  // namespace

std::vector<Vec3> NavMesh::triangles() const {
    std::vector<Vec3> out;
    for_each_polygon(*mesh_, [&](const dtMeshTile& tile, const dtPoly& p, int i) {
        if (p.getType() != DT_POLYTYPE_GROUND) return;
        const dtPolyDetail& d = tile.detailMeshes[i];
        for (int j = 0; j < d.triCount; ++j) {
            // Each detail triangle takes four bytes, three indices and a byte of edge flags. In a
            // polygon with 5 corners, index 3 is a corner and index 6 is its extra sample 1.
            const unsigned char* tri = &tile.detailTris[(d.triBase + static_cast<unsigned>(j)) * 4];
            for (int k = 0; k < 3; ++k) {
                // Detail indices below the polygon's own count name its corners, the rest its extra samples.
                const float* v = tri[k] < p.vertCount ? &tile.verts[p.verts[tri[k]] * 3]
                                                      : &tile.detailVerts[(d.vertBase + tri[k] - p.vertCount) * 3];
                out.push_back(vec(v));
            }
        }
    });
    return out;
}

std::vector<Vec3> NavMesh::outline() const {
    std::vector<Vec3> out;
    for_each_polygon(*mesh_, [&](const dtMeshTile& tile, const dtPoly& p, int) {
        for (int j = 0; j < p.vertCount; ++j) {
            out.push_back(vec(&tile.verts[p.verts[j] * 3]));
            // The modulo closes the ring: four corners give 0-1, 1-2, 2-3 and 3-0. An edge shared
            // by two polygons is listed by both.
            out.push_back(vec(&tile.verts[p.verts[(j + 1) % p.vertCount] * 3]));
        }
    });
    return out;
}

}  // namespace he

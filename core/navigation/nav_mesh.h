#pragma once
// A baked navigation mesh and the queries on it. Recast voxelises the input
// into one tile and Detour answers nearest-point and path queries; the
// library types stay behind this header.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/math.h"
#include "core/navigation/nav_bake_settings.h"
#include "core/navigation/nav_build_input.h"
#include "core/result.h"

class dtNavMesh;
class dtNavMeshQuery;
class dtQueryFilter;

namespace he {

// A polygon of the mesh (Detour's 32-bit reference).
using NavPolyRef = uint32_t;

// A point on the mesh and the polygon it lies on.
struct NavPoint {
    NavPolyRef poly = 0;
    Vec3 position{0.0f};
};

// A polygon corridor from a start to an end point, both on the mesh.
struct NavRoute {
    std::vector<NavPolyRef> polys;  // from the start's polygon to the last one reached
    Vec3 start{0.0f};
    Vec3 end{0.0f};                 // the goal itself, or the nearest point that can be reached
    bool complete = false;          // whether the route reaches the goal's polygon
};

// A polygon of the floor under a doorway (NavBuildInput::doorways).
struct NavDoorwayPoly {
    NavPolyRef poly = 0;
    Vec3 centre{0.0f};     // the mean of its corners
    bool closed = false;   // left out of every query while set
};

// What a bake produced.
struct NavBakeStats {
    int polygons = 0;
    int vertices = 0;
    int detail_triangles = 0;
    int grid_width = 0;         // voxels along x
    int grid_depth = 0;         // voxels along z
    size_t tile_bytes = 0;      // size of the Detour tile kept for queries
};

class NavMesh {
public:
    // The longest polygon corridor a route holds; longer routes end partway.
    static constexpr int kMaxRoutePolys = 2048;
    // Columns of the voxel grid one bake may use (2048 x 2048): at the default
    // cell size of 0.25 a floor of 512 x 512 units.
    static constexpr int64_t kMaxGridColumns = int64_t(1) << 22;

    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Bakes the input, or says why not: nothing walkable, or a step failed.
    static Result<std::unique_ptr<NavMesh>> bake(const NavBuildInput& input, const NavBakeSettings& settings);

    const NavBakeSettings& settings() const { return settings_; }
    const NavBakeStats& stats() const { return stats_; }

    // The nearest point of the mesh within a box of these half sizes around `p`.
    std::optional<NavPoint> nearest_point(Vec3 p, Vec3 half_extents) const;
    // The nearest point of the mesh, searching ever wider boxes until the whole level is covered.
    std::optional<NavPoint> nearest_point_anywhere(Vec3 p) const;
    // A corridor from a point on the mesh toward a goal anywhere; when the
    // goal cannot be reached it ends at the reachable point nearest to it.
    NavRoute find_route(const NavPoint& from, Vec3 goal) const;
    // Corners of the shortest line through the route, start and end included.
    std::vector<Vec3> straight_path(const NavRoute& route) const;
    // Both steps from a point near the mesh; empty when `from` is off the mesh.
    std::vector<Vec3> find_path(Vec3 from, Vec3 goal) const;

    // The mesh surface as a triangle list (three corners per triangle), for debug drawing.
    std::vector<Vec3> triangles() const;
    // Polygon outlines as a line list (two ends per segment), for debug drawing.
    std::vector<Vec3> outline() const;

    // The polygons under the input's doorways, open after the bake.
    const std::vector<NavDoorwayPoly>& doorway_polys() const { return doorway_polys_; }
    // Opens or closes the doorway polygon at `index`; true when that changed it.
    bool set_doorway_closed(size_t index, bool closed);

    // For the path following in agents.
    dtNavMeshQuery& query() const { return *query_; }
    const dtQueryFilter& filter() const { return *filter_; }

private:
    NavMesh();

    NavBakeSettings settings_;
    NavBakeStats stats_;
    Vec3 bounds_min_{0.0f};
    Vec3 bounds_max_{0.0f};
    std::unique_ptr<dtNavMesh, void (*)(dtNavMesh*)> mesh_;
    std::unique_ptr<dtNavMeshQuery, void (*)(dtNavMeshQuery*)> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<NavDoorwayPoly> doorway_polys_;
};

}  // namespace he

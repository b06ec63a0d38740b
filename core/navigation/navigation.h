#pragma once
// The navigation service: it owns the current scene's navigation mesh and
// walks the scene's agents after the frame's scripts, delayed calls and
// routines, by the frame's game time (so time scale 0 holds them).
//
// The mesh is baked from the scene's static colliders, with the scene's
// NavMeshSettings, as part of loading a scene that has agents (active or
// not), once its objects woke and its colliders exist: the first frame
// never waits for it, and the log says so. A scene without agents bakes the
// first time anything asks for a path, so menus pay nothing.
//
// Doors and gates (NavObstacle) are not baked in: the floor under each is
// kept as doorway polygons, closed while an obstacle stands on them. Each
// frame the service looks where its obstacles are (a few bounding boxes),
// and only when one moved, came or went does it open and close doorway
// polygons, re-planning the agents if any changed: no re-bake.

#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "core/host_service.h"
#include "core/math.h"
#include "core/navigation/nav_bake_settings.h"
#include "core/navigation/nav_build_input.h"
#include "core/navigation/nav_mesh.h"

namespace he {

class NavAgent;
class NavObstacle;

class Navigation : public HostService {
public:
    explicit Navigation(Host& host);
    ~Navigation() override;

    // Bakes from the given geometry with the scene's settings, replacing the
    // current mesh (agents re-plan). False, with a warning, when nothing came of it.
    bool bake(const NavBuildInput& input);
    // The same with explicit settings.
    bool bake(const NavBuildInput& input, const NavBakeSettings& settings);
    // Gathers the current scene's static colliders and bakes them.
    bool bake_scene();
    // Bakes the current scene unless it was baked (or given geometry) already.
    void ensure_baked();
    // The scene's bake parameters: its NavMeshSettings part, or the defaults.
    NavBakeSettings scene_settings() const;

    // The baked mesh, or null when the scene has none.
    NavMesh* mesh() const { return mesh_.get(); }
    // The nearest point of the mesh to `p`, however far; none without a mesh.
    std::optional<Vec3> nearest_point(Vec3 p);
    // Corners of the shortest path from near `from` toward `goal`; empty without one.
    std::vector<Vec3> find_path(Vec3 from, Vec3 goal);

    // Debug drawing: the mesh surface as a triangle list.
    std::vector<Vec3> debug_mesh_triangles() const;
    // Debug drawing: polygon outlines as a line list (pairs of ends).
    std::vector<Vec3> debug_mesh_lines() const;
    // Debug drawing: every agent's route still ahead as a line list.
    std::vector<Vec3> debug_path_lines() const;

    // Agents of active objects, in the order they became active.
    const std::vector<NavAgent*>& agents() const { return agents_; }
    void add_agent(NavAgent& agent);
    void remove_agent(NavAgent& agent);

    // Obstacles of active objects; their doorway polygons follow them from the next frame on.
    void add_obstacle(NavObstacle& obstacle);
    void remove_obstacle(NavObstacle& obstacle);
    // Opens and closes the doorway polygons where the obstacles now stand,
    // if one moved, came or went since the last look; true when a polygon changed.
    bool update_doorways();

    void scene_started(Scene& scene) override;
    void scene_loaded(Scene& scene) override;
    void late_frame(float dt) override;

private:
    void replace_mesh(std::unique_ptr<NavMesh> mesh);

    struct Obstacle {
        NavObstacle* part = nullptr;
        NavBox bounds;     // where it stood at the last look
        bool solid = false;  // whether it had colliders then
    };

    Host& host_;
    std::unique_ptr<NavMesh> mesh_;
    bool baked_ = false;  // the current scene had its bake (successful or not)
    std::vector<NavAgent*> agents_;
    std::vector<Obstacle> obstacles_;
    bool doorways_stale_ = true;  // an obstacle came or went, or the mesh changed
};

}  // namespace he

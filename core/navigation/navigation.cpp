#include "core/navigation/navigation.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "core/host.h"
#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_mesh_settings.h"
#include "core/navigation/nav_obstacle.h"
#include "core/navigation/nav_scene_geometry.h"

namespace he {

Navigation::Navigation(Host& host) : host_(host) {}

Navigation::~Navigation() = default;

bool Navigation::bake(const NavBuildInput& input) { return bake(input, scene_settings()); }

bool Navigation::bake(const NavBuildInput& input, const NavBakeSettings& settings) {
    baked_ = true;
    Result<std::unique_ptr<NavMesh>> mesh = NavMesh::bake(input, settings);
    if (!mesh) host_.log().warning("navigation mesh not baked: " + mesh.error());
    replace_mesh(mesh ? std::move(*mesh) : nullptr);
    return mesh_ != nullptr;
}

bool Navigation::bake_scene() {
    baked_ = true;
    Scene* scene = host_.scene();
    NavBuildInput input;
    if (scene) gather_scene_geometry(*scene, input);
    // A scene with nothing to walk on (a menu) is normal: no mesh, no warning.
    if (input.empty()) {
        replace_mesh(nullptr);
        return false;
    }
    return bake(input);
}

void Navigation::ensure_baked() {
    if (!baked_) bake_scene();
}

NavBakeSettings Navigation::scene_settings() const {
    if (Scene* scene = host_.scene())
        for (SceneObject* o : scene->objects())
            if (auto* s = o->get_part<NavMeshSettings>()) return s->settings();
    return {};
}

std::optional<Vec3> Navigation::nearest_point(Vec3 p) {
    ensure_baked();
    if (!mesh_) return std::nullopt;
    auto found = mesh_->nearest_point_anywhere(p);
    if (!found) return std::nullopt;
    return found->position;
}

std::vector<Vec3> Navigation::find_path(Vec3 from, Vec3 goal) {
    ensure_baked();
    // A door may have moved since the last frame's look (or a scene without agents has no such look).
    update_doorways();
    return mesh_ ? mesh_->find_path(from, goal) : std::vector<Vec3>{};
}

std::vector<Vec3> Navigation::debug_mesh_triangles() const { return mesh_ ? mesh_->triangles() : std::vector<Vec3>{}; }

std::vector<Vec3> Navigation::debug_mesh_lines() const { return mesh_ ? mesh_->outline() : std::vector<Vec3>{}; }

std::vector<Vec3> Navigation::debug_path_lines() const {
    std::vector<Vec3> lines;
    for (const NavAgent* a : agents_) {
        std::vector<Vec3> corners = a->path_corners();
        for (size_t i = 1; i < corners.size(); ++i) {
            lines.push_back(corners[i - 1]);
            lines.push_back(corners[i]);
        }
    }
    return lines;
}

void Navigation::add_agent(NavAgent& agent) {
    if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.push_back(&agent);
}

void Navigation::remove_agent(NavAgent& agent) { agents_.erase(std::remove(agents_.begin(), agents_.end(), &agent), agents_.end()); }

void Navigation::add_obstacle(NavObstacle& obstacle) {
    for (const Obstacle& o : obstacles_)
        if (o.part == &obstacle) return;
    obstacles_.push_back({&obstacle, {}, false});
    doorways_stale_ = true;
}

void Navigation::remove_obstacle(NavObstacle& obstacle) {
    auto gone = std::remove_if(obstacles_.begin(), obstacles_.end(), [&](const Obstacle& o) { return o.part == &obstacle; });
    if (gone == obstacles_.end()) return;
    obstacles_.erase(gone, obstacles_.end());
    doorways_stale_ = true;
}

bool Navigation::update_doorways() {
    for (Obstacle& o : obstacles_) {
        NavBox now;
        const bool solid = o.part->bounds(now);
        if (solid != o.solid || (solid && (now.min != o.bounds.min || now.max != o.bounds.max))) doorways_stale_ = true;
        o.bounds = now;
        o.solid = solid;
    }
    if (!doorways_stale_ || !mesh_) return false;
    doorways_stale_ = false;
    // A doorway polygon is closed while an obstacle stands within the
    // clearance the bake kept from walls of its middle.
    const NavBakeSettings& s = mesh_->settings();
    const float rise = s.agent_height;
    bool changed = false;
    const std::vector<NavDoorwayPoly>& polys = mesh_->doorway_polys();
    for (size_t i = 0; i < polys.size(); ++i) {
        bool closed = false;
        for (const Obstacle& o : obstacles_) closed = closed || (o.solid && o.part->covers(polys[i].centre, s.agent_radius, rise));
        changed = mesh_->set_doorway_closed(i, closed) || changed;
    }
    if (changed)
        for (NavAgent* a : agents_) a->mesh_replaced();
    return changed;
}

void Navigation::scene_started(Scene&) {
    // The old scene's agents leave as its parts are torn down; its mesh goes now.
    replace_mesh(nullptr);
    baked_ = false;
}

void Navigation::scene_loaded(Scene& scene) {
    bool has_agents = false;
    for (SceneObject* o : scene.objects())
        if (o->get_part<NavAgent>()) {
            has_agents = true;
            break;
        }
    if (!has_agents || baked_) return;
    auto start = std::chrono::steady_clock::now();
    bake_scene();
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    char took[32];
    std::snprintf(took, sizeof took, "%.1f ms", ms);
    host_.log().info(mesh_ ? "navigation mesh baked at load" : "navigation bake at load found nothing to walk on", scene.name());
    host_.log().timing(std::string("navigation bake at load took ") + took, scene.name());
}

void Navigation::late_frame(float dt) {
    Scene* scene = host_.scene();
    if (!scene) return;
    // A scene without agents needs no mesh: its bake waits for the first
    // agent or the first destination asked for.
    if (agents_.empty()) return;
    ensure_baked();
    update_doorways();
    // Agents of a scene replaced this frame stay listed until that scene is freed.
    for (NavAgent* a : agents_)
        if (&a->object().scene() == scene && !a->destroyed()) a->walk(dt);
}

void Navigation::replace_mesh(std::unique_ptr<NavMesh> mesh) {
    mesh_ = std::move(mesh);
    for (NavAgent* a : agents_) a->mesh_replaced();
    // A new mesh starts with its doorways open: close the ones shut now, before anyone asks for a path.
    doorways_stale_ = true;
    update_doorways();
}

}  // namespace he

namespace he {
HE_REGISTER_SERVICE(Navigation, kNavigation);
}  // namespace he

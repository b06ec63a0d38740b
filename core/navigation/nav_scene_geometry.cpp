#include "core/navigation/nav_scene_geometry.h"

#include <utility>

#include "core/navigation/nav_agent.h"
#include "core/navigation/nav_obstacle.h"
#include "core/physics/collider.h"
#include "core/scene.h"

namespace he {

namespace {
// An agent walks away from where it stood at the bake: its own colliders are not level geometry.
bool carried_by_agent(const SceneObject& o) { return o.get_part_in_parents<NavAgent>() != nullptr; }
}  // namespace

void gather_scene_geometry(const Scene& scene, NavBuildInput& input) {
    for (SceneObject* o : scene.objects()) {
        if (!o->active_in_hierarchy() || carried_by_agent(*o)) continue;
        for (Collider* c : o->get_parts<Collider>()) {
            // Moving things (bodies, the mover) and volumes would leave holes or walls that are not there later.
            if (!c->is_static()) continue;
            // A door or gate is not a wall: its floor becomes a doorway that opens and closes.
            if (NavObstacle::carrying(*o)) {
                NavBox box;
                c->world_bounds(box.min, box.max);
                input.doorways.push_back(box);
                continue;
            }
            const size_t first = input.triangles.size();
            c->append_world_triangles(input.vertices, input.triangles);
            // A mirroring placement turns the shape's outward faces inward; Recast needs them facing out.
            if (glm::determinant(c->shape_to_world()) < 0.0f)
                for (size_t i = first; i + 2 < input.triangles.size(); i += 3) std::swap(input.triangles[i + 1], input.triangles[i + 2]);
        }
    }
}

}  // namespace he

/*
 * Works out which box an object's solid colliders fill and whether they stand on a given point.
 * Both questions walk the object and its descendants through each_solid, where a callback
 * returning true ends the walk at once. Activation and deactivation add the obstacle to the host's
 * Navigation service and remove it again, and do nothing when there is no such service.
 */
#include "core/navigation/nav_obstacle.h"

#include <cmath>
#include <vector>

#include "core/host.h"
#include "core/navigation/navigation.h"
#include "core/physics/collider.h"
#include "core/registry.h"
#include "core/scene_object.h"

namespace he {

namespace {
// Calls `f` for each solid collider on `o` and below.
template <class F>
bool each_solid(const SceneObject& o, F&& f) {
    for (Collider* c : o.get_parts<Collider>())
        if (c->in_world() && !c->is_trigger() && f(*c)) return true;
    for (SceneObject* child : o.children())
        if (each_solid(*child, f)) return true;
    return false;
}

// Whether the collider's shape, in its own frame, comes near enough to `point`.
bool shape_covers(const Collider& c, Vec3 point, float clearance, float rise) {
    const Mat4 to_world = c.shape_to_world();
    const Mat4 to_shape = glm::inverse(to_world);
    std::vector<Vec3> corners;
    std::vector<int> unused;
    c.append_world_triangles(corners, unused);
    if (corners.empty()) return false;
    // Starts inside out so that the first corner sets both ends; the empty case has already
    // returned, so no infinity reaches the clamp.
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (Vec3 v : corners) {
        const Vec3 l(to_shape * Vec4(v, 1.0f));
        lo = glm::min(lo, l);
        hi = glm::max(hi, l);
    }
    // The shape's nearest point to `point`, back in the world.
    const Vec3 nearest(to_world * Vec4(glm::clamp(Vec3(to_shape * Vec4(point, 1.0f)), lo, hi), 1.0f));
    // Distance across and height are judged apart: with clearance 0.5 and rise 0.4, a nearest
    // point 0.3 across but 0.5 higher does not cover.
    return glm::length(Vec2(nearest.x - point.x, nearest.z - point.z)) <= clearance && std::abs(nearest.y - point.y) <= rise;
}
}  // namespace

bool NavObstacle::bounds(NavBox& out) const {
    bool any = false;
    each_solid(object(), [&](const Collider& c) {
        Vec3 lo, hi;
        c.world_bounds(lo, hi);
        out = any ? NavBox{glm::min(out.min, lo), glm::max(out.max, hi)} : NavBox{lo, hi};
        any = true;
        // Returning false keeps the walk going, so that every solid collider is merged into the
        // box.
        return false;
    });
    return any;
}

bool NavObstacle::covers(Vec3 point, float clearance, float rise) const {
    return each_solid(object(), [&](const Collider& c) { return shape_covers(c, point, clearance, rise); });
}

NavObstacle* NavObstacle::carrying(const SceneObject& o) { return o.get_part_in_parents<NavObstacle>(); }

void NavObstacle::on_part_activated() {
    if (Navigation* nav = host().service<Navigation>()) nav->add_obstacle(*this);
}

void NavObstacle::on_part_deactivated() {
    if (Navigation* nav = host().service<Navigation>()) nav->remove_obstacle(*this);
}

void NavObstacle::describe(ClassBuilder<NavObstacle>&) {}

HE_REGISTER_PART(NavObstacle);

}  // namespace he

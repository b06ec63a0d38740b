/*
 * Registers a collider with the physics world while its part is active, and answers where its
 * shape stands. Activation stores the world pointer that the rest relies on. Setters only mark the
 * collider dirty; in_world syncs the world before it reads the mirror body, so is_static and
 * world_bounds see pending changes.
 */
#include "core/physics/collider.h"

#include <algorithm>
#include <cmath>

#include "core/host.h"
#include "core/physics/detail/bullet_convert.h"
#include "core/physics/detail/world_impl.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigid_body.h"
#include "core/scene_object.h"

namespace he {

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->impl().remove(*this);
}

void Collider::on_part_activated() {
    world_ = &physics(host());
    world_->impl().add(*this);
}

void Collider::on_part_deactivated() {
    // Clearing the pointer afterwards turns later shape_changed calls and the destructor's removal
    // into no-ops.
    if (world_) world_->impl().remove(*this);
    world_ = nullptr;
}

void Collider::shape_changed() {
    if (world_) world_->impl().mark_dirty(*this);
}

void Collider::set_enabled(bool enabled) {
    enabled_ = enabled;
    shape_changed();
}

void Collider::set_trigger(bool trigger) {
    trigger_ = trigger;
    shape_changed();
}

void Collider::set_center(Vec3 center) {
    center_ = center;
    shape_changed();
}

RigidBody* Collider::attached_body() const {
    // A body that is out of the world does not end the search; the next ancestor is tried.
    for (SceneObject* o = &object(); o; o = o->parent())
        if (RigidBody* b = o->get_part<RigidBody>(); b && b->in_world()) return b;
    return nullptr;
}

SceneObject& Collider::hit_object() const {
    RigidBody* b = attached_body();
    return b ? b->object() : object();
}

bool Collider::in_world() const {
    if (!world_ || !body_) return false;
    world_->impl().sync();
    // body_ is tested again because sync ran since the first test.
    return body_ && body_->in_bt;
}

bool Collider::is_static() const { return in_world() && !is_trigger() && !is_mover() && !attached_body(); }

Mat4 Collider::shape_to_world() const {
    // The centre shift applies before the placement: centre (1, 0, 0) on an object scaled by 2
    // lands 2 units from its origin.
    return object().placement().local_to_world() * glm::translate(Mat4(1.0f), center_);
}

void Collider::append_transformed(const std::vector<Vec3>& local, const std::vector<int>& tris, std::vector<Vec3>& vertices,
                                  std::vector<int>& indices) const {
    Mat4 m = shape_to_world();
    // Taken before appending: with 8 vertices already there, local index 2 becomes 10.
    int base = static_cast<int>(vertices.size());
    for (Vec3 v : local) vertices.push_back(Vec3(m * Vec4(v, 1.0f)));
    for (int i : tris) indices.push_back(base + i);
}

void Collider::world_bounds(Vec3& min, Vec3& max) const {
    if (in_world()) {
        btVector3 lo, hi;
        body_->shape->getAabb(body_->object.getWorldTransform(), lo, hi);
        min = detail::from_bt(lo);
        max = detail::from_bt(hi);
        return;
    }
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    append_world_triangles(vertices, indices);
    // Without vertices the bounds shrink to a point at the object's position.
    min = max = vertices.empty() ? object().placement().position() : vertices[0];
    for (Vec3 v : vertices) {
        min = glm::min(min, v);
        max = glm::max(max, v);
    }
}

}  // namespace he

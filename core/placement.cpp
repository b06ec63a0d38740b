/*
 * Stores an object's pose relative to its parent and derives world values by walking up the
 * parents on each call, with nothing cached. World setters convert their value into the parent's
 * frame and hand it to the local setters, which skip unchanged values and otherwise tell the scene
 * that the object moved.
 */
#include "core/placement.h"

#include "core/registry.h"
#include "core/scene.h"
#include "core/scene_object.h"

namespace he {

HE_REGISTER_PART(Placement);

// Writes the members directly rather than through the setters, so the scene is told once, even
// when the values are equal.
void Placement::on_part_copied(const Part& original) {
    const auto& o = static_cast<const Placement&>(original);
    local_position_ = o.local_position_;
    local_rotation_ = o.local_rotation_;
    local_scale_ = o.local_scale_;
    touched();
}

void Placement::touched() { object().scene().note_moved(object()); }

// A write of the value already there is no move: mirrors of the placement
// (the physics world) look only at what really changed.
void Placement::set_local_position(Vec3 p) {
    if (p == local_position_) return;
    local_position_ = p;
    touched();
}

void Placement::set_local_scale(Vec3 s) {
    if (s == local_scale_) return;
    local_scale_ = s;
    touched();
}

void Placement::set_local_rotation(Quat q) {
    // Keep rotations unit length: scripts compose many small turns.
    float len = glm::length(q);
    // A zero or NaN length fails the test and gives the identity, where dividing would spread NaN
    // into every value derived from the rotation.
    Quat unit = len > 0.0f ? q / len : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (unit == local_rotation_) return;
    local_rotation_ = unit;
    touched();
}

Vec3 Placement::local_euler_angles() const { return euler_from_quat(local_rotation_); }
void Placement::set_local_euler_angles(Vec3 degrees) {
    Quat q = quat_from_euler(degrees);
    if (q == local_rotation_) return;
    local_rotation_ = q;
    touched();
}

Placement* Placement::parent() const {
    SceneObject* p = object().parent();
    return p ? &p->placement() : nullptr;
}

Mat4 Placement::local_to_world() const {
    Mat4 local = trs(local_position_, local_rotation_, local_scale_);
    const Placement* p = parent();
    // The parent's matrix goes on the left so that the local one applies first: local x 3 under a
    // root at x 10 with scale 2 lands at 10 + 2 * 3 = 16.
    return p ? p->local_to_world() * local : local;
}

Mat4 Placement::world_to_local() const { return glm::inverse(local_to_world()); }

Vec3 Placement::position() const {
    const Placement* p = parent();
    return p ? p->transform_point(local_position_) : local_position_;
}

void Placement::set_position(Vec3 world) {
    const Placement* p = parent();
    set_local_position(p ? p->inverse_transform_point(world) : world);
}

Quat Placement::rotation() const {
    const Placement* p = parent();
    return p ? p->rotation() * local_rotation_ : local_rotation_;
}

void Placement::set_rotation(Quat world) {
    const Placement* p = parent();
    // Solves parent * local = world for local, which puts the parent's inverse on the left;
    // quaternion products do not commute.
    set_local_rotation(p ? glm::inverse(p->rotation()) * world : world);
}

Vec3 Placement::euler_angles() const { return euler_from_quat(rotation()); }
void Placement::set_euler_angles(Vec3 degrees) { set_rotation(quat_from_euler(degrees)); }

Vec3 Placement::lossy_scale() const {
    const Placement* p = parent();
    return p ? p->lossy_scale() * local_scale_ : local_scale_;
}

void Placement::turn(Vec3 euler_degrees) { set_local_rotation(local_rotation_ * quat_from_euler(euler_degrees)); }
void Placement::turn(Vec3 local_axis, float degrees) { set_local_rotation(local_rotation_ * angle_axis(degrees, local_axis)); }

void Placement::turn_world(Vec3 world_axis, float degrees) {
    // Multiplying on the left turns about the world axis; on the right it would be the object's
    // own axis.
    set_rotation(angle_axis(degrees, world_axis) * rotation());
}

void Placement::translate_local(Vec3 local_offset) { set_position(position() + transform_direction(local_offset)); }

// The fourth component of 1 makes the matrix's translation count.
Vec3 Placement::transform_point(Vec3 local) const { return Vec3(local_to_world() * Vec4(local, 1.0f)); }
Vec3 Placement::inverse_transform_point(Vec3 world) const { return Vec3(world_to_local() * Vec4(world, 1.0f)); }
Vec3 Placement::transform_direction(Vec3 local) const { return rotate(rotation(), local); }
Vec3 Placement::inverse_transform_direction(Vec3 world) const { return rotate(glm::inverse(rotation()), world); }

void Placement::set_parent(Placement* new_parent, bool keep_world) {
    // World values must be read before attach_to, as afterwards they would be worked out through
    // the new parent.
    Vec3 world_pos = position();
    Quat world_rot = rotation();
    Vec3 world_scale = lossy_scale();
    object().attach_to(new_parent ? &new_parent->object() : nullptr);
    // Without keep_world the local values stay as they are, now read relative to the new parent.
    if (!keep_world) return;
    set_position(world_pos);
    set_rotation(world_rot);
    Vec3 parent_scale = new_parent ? new_parent->lossy_scale() : Vec3(1.0f);
    Vec3 scale;
    // Divides out the new parent's scale: world scale 6 under a parent scaled 2 becomes local 3.
    // An axis where the parent's scale is zero cannot be divided, so it takes the world scale as
    // it is.
    for (int i = 0; i < 3; ++i) scale[i] = parent_scale[i] != 0.0f ? world_scale[i] / parent_scale[i] : world_scale[i];
    set_local_scale(scale);
}

}  // namespace he

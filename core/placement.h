#pragma once
// Where an object is: local position, rotation and scale relative to its
// parent, and everything derived from them in the world. Every object has
// exactly one placement; the hierarchy itself lives on SceneObject.

#include "core/math.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;

class Placement : public Part {
public:
    static const char* kind_name() { return "placement"; }
    // Position, rotation and scale are the object's own keys in scene files, not fields.
    static void describe(ClassBuilder<Placement>&) {}

    // Local values, relative to the parent (or the world for a root).
    Vec3 local_position() const { return local_position_; }
    void set_local_position(Vec3 p);
    Quat local_rotation() const { return local_rotation_; }
    void set_local_rotation(Quat q);
    Vec3 local_scale() const { return local_scale_; }
    void set_local_scale(Vec3 s);
    // Local Euler angles in degrees, read back in [0, 360).
    Vec3 local_euler_angles() const;
    void set_local_euler_angles(Vec3 degrees);

    // World values.
    Vec3 position() const;
    void set_position(Vec3 world);
    Quat rotation() const;
    void set_rotation(Quat world);
    Vec3 euler_angles() const;
    void set_euler_angles(Vec3 degrees);
    // Product of the scales up the hierarchy (exact without rotated non-uniform parents).
    Vec3 lossy_scale() const;

    // World unit vectors of the local axes.
    Vec3 right() const { return rotate(rotation(), axis::right); }
    Vec3 up() const { return rotate(rotation(), axis::up); }
    Vec3 forward() const { return rotate(rotation(), axis::forward); }

    // Turns in the own frame: the rotation multiplies on the right.
    void turn(Vec3 euler_degrees);
    void turn(Vec3 local_axis, float degrees);
    // Turns about an axis given in world coordinates.
    void turn_world(Vec3 world_axis, float degrees);
    // Moves by a displacement in the own frame (scaled by nothing).
    void translate_local(Vec3 local_offset);

    // Conversions between this frame and the world.
    Vec3 transform_point(Vec3 local) const;
    Vec3 inverse_transform_point(Vec3 world) const;
    Vec3 transform_direction(Vec3 local) const;          // rotation only
    Vec3 inverse_transform_direction(Vec3 world) const;  // rotation only
    Mat4 local_to_world() const;
    Mat4 world_to_local() const;

    // The parent's placement, or nullptr for a root object.
    Placement* parent() const;
    // Re-parents the object; by default the world placement is kept.
    void set_parent(Placement* parent, bool keep_world = true);

private:
    void on_part_copied(const Part& original) override;
    // Tells the scene that something moved, so services that mirror placements resync.
    void touched();

    Vec3 local_position_{0.0f};
    Quat local_rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 local_scale_{1.0f};
};

}  // namespace he

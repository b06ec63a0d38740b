#pragma once
// The character mover: an upright capsule that moves only when told, by a
// displacement, sliding along what it hits, stepping up low ledges and
// refusing slopes steeper than its limit. It adds no gravity of its own.
// Other colliders see it as a collider (it enters trigger volumes like any).

#include "core/physics/collider.h"

namespace he {

class CharacterMover : public Collider {
public:
    static const char* kind_name() { return "character mover"; }
    static void describe(ClassBuilder<CharacterMover>& c);

    ColliderShape shape() const override { return ColliderShape::Capsule; }
    bool is_mover() const override { return true; }

    // Capsule radius and full height, before the object's scale.
    float radius() const { return radius_; }
    void set_radius(float radius);
    float height() const { return height_; }
    void set_height(float height);
    // Tallest ledge the mover climbs without being told to go up.
    float step_offset() const { return step_offset_; }
    void set_step_offset(float offset);
    // Steepest walkable slope, degrees from horizontal.
    float slope_limit() const { return slope_limit_; }
    void set_slope_limit(float degrees);

    // Moves the object by `displacement` (world units), stopping at and
    // sliding along non-trigger colliders. Returns the displacement made.
    Vec3 move(Vec3 displacement);
    // Lifts a capsule that was put partly into walkable ground (by at most
    // `reach`) onto it, the way a sweep down from `reach` above lands; a
    // capsule clear of the ground stays. Returns the lift made.
    float settle(float reach);
    // Whether the capsule stood on walkable ground at the end of the last move.
    bool is_grounded() const { return grounded_; }

    void append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    float step_offset_ = 0.3f;
    float slope_limit_ = 45.0f;
    bool grounded_ = false;
};

}  // namespace he

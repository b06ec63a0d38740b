#include "core/physics/character_mover.h"

#include <algorithm>
#include <cmath>

#include "core/field_types.h"
#include "core/host.h"
#include "core/physics/detail/triangulate.h"
#include "core/physics/detail/world_impl.h"
#include "core/physics/physics_world.h"
#include "core/registry.h"

namespace he {

namespace {

// Gap kept between the capsule and what it touches, so the next sweep starts free.
constexpr float kSkin = 0.01f;
// Sweeps per pass: enough to slide into a corner and stop there.
constexpr int kIterations = 4;

struct Capsule {
    float radius;
    float height;
};

class Sweeper {
public:
    Sweeper(detail::WorldImpl& world, const SceneObject& self, Capsule shape, float cos_limit)
        : world_(world), self_(self), shape_(shape), cos_limit_(cos_limit) {}

    bool walkable(Vec3 n) const { return n.y >= cos_limit_ - 1e-4f; }

    // The first contact that opposes the motion; touching surfaces it slides along are passed over.
    std::optional<detail::SweepHit> first_hit(Vec3 from, Vec3 motion) {
        std::vector<const btCollisionObject*> skip;
        Vec3 dir = glm::normalize(motion);
        for (int i = 0; i < 8; ++i) {
            auto hit = world_.sweep_capsule(shape_.radius, shape_.height, from, from + motion, self_, skip);
            if (!hit) return std::nullopt;
            if (glm::dot(hit->normal, dir) < -1e-3f) return hit;
            skip.push_back(hit->object);
        }
        return std::nullopt;
    }

    // Straight move that stops short of the first contact.
    Vec3 straight(Vec3 pos, Vec3 motion) {
        float len = glm::length(motion);
        if (len < 1e-6f) return pos;
        auto hit = first_hit(pos, motion);
        if (!hit) return pos + motion;
        return pos + motion / len * std::max(0.0f, hit->fraction * len - kSkin);
    }

    // Collide and slide: what a contact takes away is the part of the motion
    // into the surface. Walking, slopes steeper than the limit count as
    // vertical walls; coming down, they are slid off and walkable ground
    // ends the pass.
    Vec3 slide(Vec3 pos, Vec3 motion, bool descending = false, Vec3* landing = nullptr) {
        Vec3 wanted = motion;
        for (int i = 0; i < kIterations; ++i) {
            float len = glm::length(motion);
            if (len < 1e-6f) break;
            auto hit = first_hit(pos, motion);
            if (!hit) return pos + motion;
            float travel = std::max(0.0f, hit->fraction * len - kSkin);
            pos += motion / len * travel;
            Vec3 n = hit->normal;
            if (descending && walkable(n)) {
                if (landing) *landing = hit->point;
                break;
            }
            if (!descending && !walkable(n)) {
                n.y = 0.0f;
                float h = glm::length(n);
                if (h < 1e-6f) break;
                n /= h;
            }
            motion *= 1.0f - travel / len;
            motion -= n * glm::dot(motion, n);
            if (glm::dot(motion, wanted) <= 0.0f) break;  // never turn back against the request
        }
        return pos;
    }

private:
    detail::WorldImpl& world_;
    const SceneObject& self_;
    Capsule shape_;
    float cos_limit_;
};

// The capsule as the object's scale stretches it: round across, never shorter than its width.
Capsule scaled_capsule(const Placement& p, float radius, float height) {
    const Vec3 s = glm::abs(p.lossy_scale());
    Capsule shape{radius * std::max(s.x, s.z), 0.0f};
    shape.height = std::max(height * s.y, 2.0f * shape.radius);
    return shape;
}

}  // namespace

void CharacterMover::describe(ClassBuilder<CharacterMover>& c) {
    describe_collider(c, false);
    c.field("radius", &CharacterMover::radius_);
    c.field("height", &CharacterMover::height_);
    c.field("stepOffset", &CharacterMover::step_offset_);
    c.field("slopeLimit", &CharacterMover::slope_limit_);
}

void CharacterMover::set_radius(float radius) {
    radius_ = std::max(radius, 0.0f);
    shape_changed();
}

void CharacterMover::set_height(float height) {
    height_ = std::max(height, 0.0f);
    shape_changed();
}

void CharacterMover::set_step_offset(float offset) { step_offset_ = std::max(offset, 0.0f); }

void CharacterMover::set_slope_limit(float degrees) { slope_limit_ = std::clamp(degrees, 0.0f, 180.0f); }

Vec3 CharacterMover::move(Vec3 displacement) {
    if (!in_world()) return Vec3(0.0f);
    Placement& p = object().placement();
    const Capsule shape = scaled_capsule(p, radius_, height_);
    Sweeper sweep(world()->impl(), object(), shape, std::cos(glm::radians(slope_limit_)));

    const Vec3 start = p.transform_point(center());
    Vec3 pos = start;
    Vec3 across(displacement.x, 0.0f, displacement.z);
    bool moving_across = glm::length(across) > 1e-6f;

    if (displacement.y > 0.0f) pos = sweep.slide(pos, Vec3(0.0f, displacement.y, 0.0f));
    if (moving_across) {
        Vec3 flat = sweep.slide(pos, across);
        // Stepping: up by the step offset, across, back down. It counts only
        // when it lands on walkable ground no higher than the offset and got
        // further than walking flat.
        if (step_offset_ > 0.0f) {
            Vec3 up = sweep.straight(pos, Vec3(0.0f, step_offset_, 0.0f));
            float raised = up.y - pos.y;
            Vec3 stepped = sweep.slide(up, across);
            Vec3 landing(INFINITY);
            stepped = sweep.slide(stepped, Vec3(0.0f, -raised, 0.0f), true, &landing);
            auto progress = [&](Vec3 q) { return glm::dot(Vec3(q.x - pos.x, 0.0f, q.z - pos.z), across); };
            // The round bottom could rest on an edge higher than the offset: judge where it touches.
            float feet = pos.y - shape.height * 0.5f;
            bool low_enough = landing.y <= feet + step_offset_ + kSkin;
            if (low_enough && progress(stepped) > progress(flat) + 1e-5f) flat = stepped;
        }
        pos = flat;
        // Stepping down: walkable ground no further below than the step
        // offset, or than the steepest walkable slope falls over this move,
        // is followed, so a walk down stairs or a ramp keeps its feet on them
        // at any frame rate; a deeper drop is left alone (there is no gravity to fall by).
        if (step_offset_ > 0.0f && displacement.y <= 0.0f) {
            const float slope_drop = glm::length(across) * std::tan(glm::radians(std::min(slope_limit_, 60.0f)));
            Vec3 landing(INFINITY);
            Vec3 down = sweep.slide(pos, Vec3(0.0f, -std::max(step_offset_, slope_drop), 0.0f), true, &landing);
            if (std::isfinite(landing.y)) pos = down;
        }
    }
    if (displacement.y < 0.0f) pos = sweep.slide(pos, Vec3(0.0f, displacement.y, 0.0f), true);

    // Standing: walkable ground just under the capsule.
    Vec3 probe_from = pos + Vec3(0.0f, kSkin, 0.0f);
    auto below = sweep.first_hit(probe_from, Vec3(0.0f, -4.0f * kSkin, 0.0f));
    grounded_ = below && sweep.walkable(below->normal);

    Vec3 moved = pos - start;
    p.set_position(p.position() + moved);
    return moved;
}

float CharacterMover::settle(float reach) {
    if (!in_world() || reach <= 0.0f) return 0.0f;
    Placement& p = object().placement();
    const Capsule shape = scaled_capsule(p, radius_, height_);
    Sweeper sweep(world()->impl(), object(), shape, std::cos(glm::radians(slope_limit_)));
    const Vec3 start = p.transform_point(center());
    // Down from above, so the sweep starts clear of the ground it is sunk into.
    Vec3 landing(INFINITY);
    const Vec3 above = start + Vec3(0.0f, reach, 0.0f);
    if (sweep.first_hit(start, Vec3(0.0f, reach, 0.0f))) return 0.0f;  // no room above to come down from
    const Vec3 down = sweep.slide(above, Vec3(0.0f, -reach, 0.0f), true, &landing);
    if (!std::isfinite(landing.y) || down.y <= start.y) return 0.0f;
    p.set_position(p.position() + Vec3(0.0f, down.y - start.y, 0.0f));
    grounded_ = true;
    return down.y - start.y;
}

void CharacterMover::append_world_triangles(std::vector<Vec3>& vertices, std::vector<int>& indices) const {
    const Placement& p = object().placement();
    const Capsule shape = scaled_capsule(p, radius_, height_);
    detail::append_capsule(p.transform_point(center()), axis::up, shape.radius, shape.height * 0.5f - shape.radius, vertices, indices);
}

HE_REGISTER_PART(CharacterMover);

}  // namespace he

#pragma once
// A rigid body: the simulated (or, when kinematic, script-driven) owner of
// the colliders on its object and on descendants that have no body of their
// own. Dynamic bodies fall, bounce and write their pose back into the
// placement after each physics tick; a script that sets the placement (or
// moves the body's parent) teleports the body there, keeping its velocity.

#include <memory>

#include "core/math.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;
class PhysicsWorld;

namespace detail {
struct BodyState;
class WorldImpl;
}  // namespace detail

class RigidBody final : public Part {
public:
    RigidBody();
    ~RigidBody() override;
    static const char* kind_name() { return "rigid body"; }
    static void describe(ClassBuilder<RigidBody>& c);

    // Kilograms; values at or below zero are refused with a warning.
    float mass() const { return mass_; }
    void set_mass(float mass);
    // Whether the world's gravity pulls this body.
    bool use_gravity() const { return use_gravity_; }
    void set_use_gravity(bool on);
    // A kinematic body is moved only by its placement; it pushes dynamic ones.
    bool is_kinematic() const { return kinematic_; }
    void set_kinematic(bool on);
    // Linear drag per second (0 none); negative values are refused.
    float drag() const { return drag_; }
    void set_drag(float drag);

    // Linear velocity in world units per second.
    Vec3 velocity() const;
    void set_velocity(Vec3 velocity);
    // Angular velocity in radians per second about world axes.
    Vec3 angular_velocity() const;
    void set_angular_velocity(Vec3 velocity);

    // Whether the body is registered with the world (its object is active).
    bool in_world() const { return world_ != nullptr; }

protected:
    void on_part_activated() override;
    void on_part_deactivated() override;

private:
    friend class detail::WorldImpl;
    void changed();

    float mass_ = 1.0f;
    bool use_gravity_ = true;
    bool kinematic_ = false;
    float drag_ = 0.0f;
    Vec3 velocity_{0.0f};          // kept here while the body is out of the world
    Vec3 angular_velocity_{0.0f};
    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::BodyState> state_;
};

}  // namespace he

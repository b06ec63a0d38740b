#pragma once
// A host with an empty running scene and helpers that place colliders in a few lines.

#include "core/physics/character_mover.h"
#include "core/physics/colliders.h"
#include "core/physics/physics_world.h"
#include "core/physics/rigid_body.h"
#include "support/host_fixture.h"

namespace he::testing {

class PhysicsTest : public HostTest {
protected:
    PhysicsWorld& world() { return physics(host); }

    // A box collider of `size` centred at `at`.
    BoxCollider& box(const std::string& name, Vec3 at, Vec3 size = Vec3(1.0f), SceneObject* parent = nullptr) {
        SceneObject& o = make(name, parent);
        o.placement().set_position(at);
        auto& c = o.add_part<BoxCollider>();
        c.set_size(size);
        return c;
    }
    // A trigger volume box.
    BoxCollider& volume(const std::string& name, Vec3 at, Vec3 size = Vec3(2.0f)) {
        BoxCollider& c = box(name, at, size);
        c.set_trigger(true);
        return c;
    }
    // A floor whose top face is at y = 0.
    BoxCollider& floor(float extent = 50.0f) { return box("Floor", Vec3(0.0f, -0.5f, 0.0f), Vec3(extent, 1.0f, extent)); }
    // A default mover (radius 0.5, height 2) standing with its feet at `feet`.
    CharacterMover& mover(Vec3 feet) {
        SceneObject& o = make("Player");
        o.set_tag("Player");
        o.placement().set_position(feet + Vec3(0.0f, 1.0f + 0.005f, 0.0f));
        return o.add_part<CharacterMover>();
    }
    // Moves a mover in `steps` equal parts, as frames would.
    void walk(CharacterMover& m, Vec3 total, int steps = 20) {
        for (int i = 0; i < steps; ++i) m.move(total / static_cast<float>(steps));
    }
};

}  // namespace he::testing

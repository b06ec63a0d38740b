// The physics world looks only at what changed: these pin down that what
// changed is always seen before the next query, whichever way it changed.

#include <algorithm>

#include "core/physics/physics_fixture.h"
#include "core/scene.h"

namespace he {
namespace {

class ChangeTracking : public testing::PhysicsTest {
protected:
    // What a ray straight down at (x, z) hits first, or nullptr.
    SceneObject* below(float x, float z) {
        auto hit = world().raycast({x, 10.0f, z}, {0.0f, -1.0f, 0.0f});
        return hit ? hit->object : nullptr;
    }
    bool listed(const SceneObject& o) {
        const auto& moved = scene().moved();
        return std::find(moved.begin(), moved.end(), &o) != moved.end();
    }
};

TEST_F(ChangeTracking, WritingTheSameValueMarksNothingAndAChangeMarksOnce) {
    SceneObject& o = make("Thing");
    o.placement().set_position({1, 2, 3});
    o.placement().set_euler_angles({0, 90, 0});
    o.placement().set_local_scale({2, 2, 2});
    scene().take_moved();
    Placement& p = o.placement();
    p.set_local_position(p.local_position());
    p.set_position(p.position());
    p.set_local_rotation(p.local_rotation());
    p.set_local_scale(p.local_scale());
    p.set_parent(nullptr);
    EXPECT_TRUE(scene().moved().empty());

    p.set_position({1, 2, 4});
    p.set_local_scale({1, 1, 1});
    EXPECT_EQ(scene().moved(), std::vector<SceneObject*>{&o});
    // A still frame of a scene with colliders and a body lists nothing afterwards either.
    floor();
    box("Crate", {0, 3, 0}).object().add_part<RigidBody>().set_use_gravity(false);
    frames(3);
    EXPECT_TRUE(scene().moved().empty());
}

TEST_F(ChangeTracking, AColliderMovedByItsParentIsHitAtItsNewPlaceByTheNextRay) {
    SceneObject& base = make("Base");
    BoxCollider& child = box("Child", {0, 0, 0}, Vec3(1.0f), &base);
    ASSERT_EQ(below(0, 0), &child.object());
    base.placement().set_position({5, 0, 0});
    EXPECT_EQ(below(0, 0), nullptr);
    EXPECT_EQ(below(5, 0), &child.object());
    // Turning and scaling the parent moves it too.
    base.placement().set_local_scale({4, 1, 1});
    EXPECT_EQ(below(6.8f, 0), &child.object());
    // So does moving it under another parent that stands elsewhere, keeping its local place.
    SceneObject& other = make("Other");
    other.placement().set_position({-10, 0, 0});
    child.object().placement().set_parent(&other.placement(), false);
    EXPECT_EQ(below(5, 0), nullptr);
    EXPECT_EQ(below(-10, 0), &child.object());
}

TEST_F(ChangeTracking, ACollidersOwnBodyIsFoundAgainWhenTheHierarchyChanges) {
    SceneObject& cart = make("Cart");
    RigidBody& body = cart.add_part<RigidBody>();
    body.set_use_gravity(false);
    BoxCollider& loose = box("Loose", {3, 0, 0});
    ASSERT_EQ(below(3, 0), &loose.object());
    loose.object().placement().set_parent(&cart.placement());
    EXPECT_EQ(below(3, 0), &cart);  // the body's object is the hit object
    loose.object().placement().set_parent(nullptr);
    EXPECT_EQ(below(3, 0), &loose.object());
    // A body added, then taken away, above colliders already in the world.
    BoxCollider& held = box("Held", {6, 0, 0}, Vec3(1.0f), &loose.object());
    EXPECT_EQ(below(6, 0), &held.object());
    RigidBody& added = loose.object().add_part<RigidBody>();
    added.set_use_gravity(false);
    EXPECT_EQ(below(6, 0), &loose.object());
    loose.object().set_active(false);
    EXPECT_EQ(below(6, 0), nullptr);
    loose.object().set_active(true);
    EXPECT_EQ(below(6, 0), &loose.object());
    (void)body;
}

TEST_F(ChangeTracking, ADestroyedObjectsColliderIsGoneFromTheNextQuery) {
    BoxCollider& a = box("A", {0, 0, 0});
    BoxCollider& b = box("B", {3, 0, 0});
    ASSERT_EQ(below(0, 0), &a.object());
    a.object().placement().set_position({0, 1, 0});  // moved, then destroyed before any sync
    scene().destroy(a.object());
    EXPECT_EQ(below(0, 0), nullptr);
    auto colliders = world().colliders();
    EXPECT_EQ(colliders, std::vector<Collider*>{&b});
    frames(1);  // freed; the world still answers
    EXPECT_EQ(below(0, 0), nullptr);
    EXPECT_EQ(below(3, 0), &b.object());
}

TEST_F(ChangeTracking, SettingsChangedThroughSettersAreSeenByTheNextRay) {
    BoxCollider& c = box("Box", {0, 0, 0});
    c.set_size({6, 1, 1});
    EXPECT_EQ(below(2.5f, 0), &c.object());
    c.set_enabled(false);
    EXPECT_EQ(below(0, 0), nullptr);
    c.set_enabled(true);
    c.set_center({-10, 0, 0});
    EXPECT_EQ(below(0, 0), nullptr);
    EXPECT_EQ(below(-10, 0), &c.object());
}

// A dynamic body's pose comes back into its placement, and its collider is
// hit where the body is, tick after tick.
TEST_F(ChangeTracking, AFallingBodysColliderIsHitWhereTheBodyIs) {
    floor();
    BoxCollider& c = box("Crate", {0, 5, 0});
    c.object().add_part<RigidBody>();
    run_for(0.5f);
    float y = c.object().placement().position().y;
    ASSERT_LT(y, 4.5f);
    auto hit = world().raycast({0, 10, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &c.object());
    EXPECT_NEAR(hit->point.y, y + 0.5f, 1e-3f);
}

}  // namespace
}  // namespace he

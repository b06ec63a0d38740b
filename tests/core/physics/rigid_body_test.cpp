/*
 * Steps a physics world around crates with rigid bodies and compares their motion with positions
 * worked out by hand. The tests build their objects through the fixture, mostly let time pass with
 * run_for or frames, and read the result from the object's placement. Data flows both ways there:
 * the simulation writes a falling body's pose into its placement, and a placement set by the test
 * moves the body, its child colliders and what raycasts find.
 */
#include "core/physics/physics_fixture.h"

namespace he {
namespace {

class Bodies : public testing::PhysicsTest {
protected:
    // A unit crate with a rigid body at `at`.
    RigidBody& crate(const std::string& name, Vec3 at) {
        BoxCollider& c = box(name, at);
        return c.object().add_part<RigidBody>();
    }
    Vec3 where(RigidBody& b) { return b.object().placement().position(); }
};

TEST_F(Bodies, FallsWithGravityAndComesToRestOnTheFloor) {
    floor();
    RigidBody& b = crate("Crate", Vec3(0, 3, 0));
    run_for(0.3f);
    EXPECT_LT(where(b).y, 3.0f - 0.25f);  // about ½·g·t² = 0.44 by now
    // Speed is about g·t = 9.8 · 0.3 = 2.9 downwards here, so the bound leaves room for the step
    // size.
    EXPECT_LT(b.velocity().y, -1.0f);
    run_for(3.0f);
    // The floor's top is at y = 0, so the centre of a unit crate rests half a unit above it.
    EXPECT_NEAR(where(b).y, 0.5f, 0.05f);
    EXPECT_NEAR(b.velocity().y, 0.0f, 0.1f);
}

TEST_F(Bodies, GravityOffKeepsStillAndVelocityMovesIt) {
    RigidBody& b = crate("Crate", Vec3(0, 3, 0));
    b.set_use_gravity(false);
    run_for(1.0f);
    EXPECT_NEAR(where(b).y, 3.0f, 1e-4f);
    b.set_velocity(Vec3(2, 0, 0));
    EXPECT_EQ(b.velocity(), Vec3(2, 0, 0));
    run_for(1.0f);
    EXPECT_NEAR(where(b).x, 2.0f, 0.05f);
    b.set_use_gravity(true);
    run_for(0.5f);
    // Half a second of falling from 3 drops it by about ½ · 9.8 · 0.25 = 1.2, to roughly 1.8.
    EXPECT_LT(where(b).y, 2.0f);
}

TEST_F(Bodies, TimeScaleZeroFreezesBodies) {
    RigidBody& b = crate("Crate", Vec3(0, 3, 0));
    host.time().set_time_scale(0.0f);
    run_for(1.0f);
    // Compared exactly, since a frozen body must not drift by even a rounding error.
    EXPECT_EQ(where(b).y, 3.0f);
}

TEST_F(Bodies, KinematicBodiesMoveOnlyByTheirPlacementAndPushDynamicOnes) {
    floor();
    RigidBody& pusher = crate("Pusher", Vec3(-2, 0.5f, 0));
    pusher.set_kinematic(true);
    RigidBody& box_ = crate("Box", Vec3(0, 0.5f, 0));
    run_for(0.5f);
    EXPECT_EQ(where(pusher), Vec3(-2, 0.5f, 0));
    // The pusher goes 60 · 0.03 = 1.8 units, from x = -2 to -0.2. Its front face ends at 0.3, so
    // the box's centre must be driven to about 0.8.
    for (int i = 0; i < 60; ++i) {
        pusher.object().placement().set_position(where(pusher) + Vec3(0.03f, 0, 0));
        frames(1);
    }
    EXPECT_GT(where(box_).x, 0.5f);
}

TEST_F(Bodies, TeleportMovesTheBodyWithItsChildColliders) {
    floor();
    RigidBody& b = crate("Crate", Vec3(0, 0.5f, 0));
    box("Handle", Vec3(0, 1.25f, 0), Vec3(0.5f), &b.object());
    run_for(0.5f);
    b.object().placement().set_position(Vec3(20, 0.5f, 0));
    // No frame runs between the teleport and this ray, so the query itself has to see the new
    // place. Coming from above it meets the handle first: the hit names the child as collider but
    // the body's owner as object.
    auto hit = world().raycast(Vec3(20, 5, 0), -axis::up);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &b.object());
    EXPECT_EQ(hit->collider->object().name(), "Handle");
    run_for(0.5f);
    EXPECT_NEAR(where(b).x, 20.0f, 0.01f);  // the simulation carries on from the new place
    EXPECT_NEAR(where(b).y, 0.5f, 0.05f);
}

TEST_F(Bodies, ABodyTakenIntoTheHandFollowsItsParent) {
    floor();
    SceneObject& hand = make("Hand");
    hand.placement().set_position(Vec3(0, 1.5f, 1));
    RigidBody& item = crate("Item", Vec3(5, 0.5f, 5));
    run_for(0.2f);
    // As a pick-up does it: gravity off, to the hand, parented keeping the world pose, collider off.
    item.set_use_gravity(false);
    item.object().placement().set_position(hand.placement().position());
    item.object().placement().set_parent(&hand.placement());
    item.object().get_part<BoxCollider>()->set_enabled(false);
    for (int i = 0; i < 30; ++i) {
        hand.placement().set_position(hand.placement().position() + Vec3(0.1f, 0, 0));
        frames(1);
    }
    // Thirty moves of 0.1 carry the hand, and the item with it, from x = 0 to 3.
    EXPECT_NEAR(where(item).x, 3.0f, 0.01f);
    EXPECT_NEAR(where(item).y, 1.5f, 0.01f);
    // Dropped: out of the hand with the collider back on, thrown forward, it falls to the floor.
    item.object().get_part<BoxCollider>()->set_enabled(true);
    item.set_use_gravity(true);
    item.set_velocity(Vec3(0, 0, 2));
    item.object().placement().set_parent(nullptr);
    run_for(2.0f);
    EXPECT_NEAR(where(item).y, 0.5f, 0.05f);
    // Falling one unit takes about 0.45 s, so at 2 units a second the item lands near z = 1 + 0.9
    // = 1.9. A throw lost on unparenting would leave it at 1.
    EXPECT_GT(where(item).z, 1.5f);
}

TEST_F(Bodies, KinematicChildOfAMovingParentFollows) {
    SceneObject& arm = make("Arm");
    RigidBody& held = crate("Held", Vec3(0, 2, 0));
    held.set_kinematic(true);
    held.object().placement().set_parent(&arm.placement());
    arm.placement().set_position(Vec3(4, 0, 0));
    frames(3);
    EXPECT_NEAR(where(held).x, 4.0f, 1e-4f);
    // The ray shows that the collider in the physics world followed the arm too, not just the
    // placement.
    auto hit = world().raycast(Vec3(4, 10, 0), -axis::up);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &held.object());
}

TEST_F(Bodies, RefusesBadSettings) {
    RigidBody& b = crate("Crate", Vec3(0));
    // A refused value leaves the default standing and logs one warning, hence two in all.
    b.set_mass(-1.0f);
    b.set_drag(-2.0f);
    EXPECT_EQ(b.mass(), 1.0f);
    EXPECT_EQ(b.drag(), 0.0f);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 2u);
}

}  // namespace
}  // namespace he

/*
 * Casts rays at small hand-placed scenes and checks which collider answers, how far away, and
 * which object the hit names. Most tests line boxes up along z, so the name of the nearest hit
 * shows which ones were skipped by mask, trigger setting or state. Rays are cast straight after a
 * change, mostly with no frame in between, so a query has to take in pending moves, switches and
 * destructions by itself.
 */
#include <cmath>

#include "core/physics/physics_fixture.h"

namespace he {
namespace {

class Raycast : public testing::PhysicsTest {};

TEST_F(Raycast, NearestHitWithObjectPointAndDistance) {
    box("Near", Vec3(0, 0, 5));
    box("Far", Vec3(0, 0, 9));
    auto hit = world().raycast(Vec3(0.25f, 0.1f, 0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Near");
    EXPECT_NEAR(hit->distance, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.z, 4.5f, 1e-5f);
    EXPECT_NEAR(hit->point.x, 0.25f, 1e-5f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-5f);
}

TEST_F(Raycast, MaximumDistanceIsInclusive) {
    // 5.5 and the half size 0.5 are exact in binary, so the face lies at 5 with no rounding and
    // the case with a maximum of exactly 5 really tests the boundary.
    box("Wall", Vec3(0, 0, 5.5f));  // near face at exactly 5
    struct Case {
        float max;
        bool hits;
    } cases[] = {{5.0f, true}, {5.001f, true}, {4.999f, false}, {0.0f, false}, {kUnlimited, true}};
    for (const Case& c : cases) {
        auto hit = world().raycast(Vec3(0), axis::forward, c.max);
        EXPECT_EQ(hit.has_value(), c.hits) << "max " << c.max;
        if (hit) {
            EXPECT_NEAR(hit->distance, 5.0f, 1e-5f);
        }
    }
}

TEST_F(Raycast, RotatedBoxesAndSpheresAreHitExactly) {
    BoxCollider& b = box("Diamond", Vec3(0, 0, 10));
    b.object().placement().set_euler_angles(Vec3(0, 45, 0));  // a corner points at the ray
    auto hit = world().raycast(Vec3(0), axis::forward);
    ASSERT_TRUE(hit);
    // The half diagonal of a unit square is the root of 0.5, about 0.707, so the corner is met at
    // about 9.293; the box's axis-aligned bounds alone would not prove the shape is turned, since
    // they start at the same depth.
    EXPECT_NEAR(hit->distance, 10.0f - std::sqrt(0.5f), 1e-4f);

    SceneObject& s = make("Ball");
    s.placement().set_position(Vec3(0, 20, 0));
    s.placement().set_local_scale(Vec3(2.0f));
    s.add_part<SphereCollider>().set_radius(1.0f);  // world radius 2
    hit = world().raycast(Vec3(0), axis::up);
    ASSERT_TRUE(hit);
    // The centre is 20 up and the scale doubles the radius of 1, so the surface starts at 20 - 2 =
    // 18.
    EXPECT_NEAR(hit->distance, 18.0f, 1e-4f);
}

TEST_F(Raycast, LayerMasks) {
    box("OnTwo", Vec3(0, 0, 5)).object().set_layer(kIgnoreRaysLayer);
    box("OnSeven", Vec3(0, 0, 8)).object().set_layer(7);
    // Whatever index stands for an unknown name, it must work in both directions: a mask made of
    // it selects no layer, and leaving it out of a full mask removes none.
    int unnamed = host.layers().index_of("NoSuchLayer");
    struct Case {
        const char* what;
        LayerMask mask;
        const char* expect;  // nullptr: no hit
    } cases[] = {
        {"default skips layer 2", default_ray_mask(), "OnSeven"},
        {"a mask with layer 2", LayerMask::of({2}), "OnTwo"},
        {"all layers", LayerMask::all(), "OnTwo"},
        {"a name that names no layer selects nothing", LayerMask::of({unnamed}), nullptr},
        {"everything but no layer is everything", LayerMask::everything_but(unnamed), "OnTwo"},
        {"other layers only", LayerMask::of({0, 3}), nullptr},
    };
    for (const Case& c : cases) {
        // "OnTwo" stands in front of "OnSeven", so a result of "OnSeven" proves the nearer box was
        // passed over and not merely out of reach.
        auto hit = world().raycast(Vec3(0), axis::forward, kUnlimited, c.mask);
        std::string got = hit ? hit->object->name() : "none";
        EXPECT_EQ(got, c.expect ? c.expect : "none") << c.what;
    }
}

TEST_F(Raycast, TriggersAreHitByDefaultAsAHostWideSetting) {
    volume("Zone", Vec3(0, 0, 5));
    box("Wall", Vec3(0, 0, 9));
    auto hit = world().raycast(Vec3(0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Zone");
    // The setting belongs to the world and not to a single ray, so the same call now passes
    // through the zone to the wall behind it.
    world().set_hit_triggers(false);
    hit = world().raycast(Vec3(0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Wall");
}

TEST_F(Raycast, ChildColliderReportsTheObjectOfItsRigidBody) {
    SceneObject& crate = make("Crate");
    crate.placement().set_position(Vec3(0, 0, 5));
    crate.add_part<RigidBody>().set_use_gravity(false);
    box("Lid", Vec3(0, 0, 5), Vec3(1), &crate);
    box("Loose", Vec3(3, 0, 5));

    auto hit = world().raycast(Vec3(0), axis::forward);
    ASSERT_TRUE(hit);
    // A hit carries two answers: the object is the one that owns the body, while the collider
    // stays the part that was struck, here on the child.
    EXPECT_EQ(hit->object, &crate);
    EXPECT_EQ(hit->collider->object().name(), "Lid");
    hit = world().raycast(Vec3(3, 0, 0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Loose");  // no rigid body: its own object
}

TEST_F(Raycast, DisabledInactiveAndDestroyedCollidersAreNotHit) {
    BoxCollider& a = box("A", Vec3(0, 0, 3));
    BoxCollider& b = box("B", Vec3(0, 0, 6));
    box("C", Vec3(0, 0, 9));
    SceneObject& d = make("D");
    box("DChild", Vec3(0, 0, 12), Vec3(1), &d);
    // The boxes stand at z = 3, 6, 9 and 12, so each one taken out uncovers the next, and the name
    // returned tells exactly which are still in the world.
    auto name = [&] {
        auto hit = world().raycast(Vec3(0), axis::forward);
        return hit ? hit->object->name() : std::string("none");
    };
    EXPECT_EQ(name(), "A");
    a.set_enabled(false);
    EXPECT_EQ(name(), "B");
    b.object().set_active(false);
    EXPECT_EQ(name(), "C");
    // No frame runs after this, so a destroyed object must be out of the very next query.
    scene().destroy(*scene().find("C"));
    EXPECT_EQ(name(), "DChild");
    d.set_active(false);  // an inactive parent takes its subtree out
    EXPECT_EQ(name(), "none");
    a.set_enabled(true);
    b.object().set_active(true);
    // "A" and "B" are both back, and the nearer one wins again: re-entering the world later does
    // not change the order of hits.
    EXPECT_EQ(name(), "A");
}

TEST_F(Raycast, TeleportIsSeenByTheNextRayInTheSameFrame) {
    BoxCollider& target = box("Target", Vec3(0, 0, 5));
    frames(1);
    ASSERT_TRUE(world().raycast(Vec3(0), axis::forward));
    target.object().placement().set_position(Vec3(10, 0, 5));
    // The old place must be empty too, not just the new one filled.
    EXPECT_FALSE(world().raycast(Vec3(0), axis::forward));
    auto hit = world().raycast(Vec3(10, 0, 0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &target.object());
    // Moving the parent moves the child's collider too.
    SceneObject& holder = make("Holder");
    box("Held", Vec3(0, 5, 0), Vec3(1), &holder);
    holder.placement().set_position(Vec3(0, 0, -20));
    hit = world().raycast(Vec3(0, 5, -30), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Held");
}

TEST_F(Raycast, DegenerateRays) {
    box("Around", Vec3(0), Vec3(4));
    box("Ahead", Vec3(0, 0, 10));
    EXPECT_FALSE(world().raycast(Vec3(0, 0, -5), Vec3(0)));  // zero direction
    auto hit = world().raycast(Vec3(0), Vec3(0, 0, 7));       // direction need not be unit; starts inside "Around"
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ahead");
    // "Around" is not reported from within, and distance is in world units: 10 - 0.5 = 9.5, not
    // the 9.5 / 7 that counting in lengths of the given direction would yield.
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
}

TEST_F(Raycast, MeshesCapsulesAndMoversAreHit) {
    SceneObject& ground = make("Ground");
    ground.add_part<MeshCollider>().set_primitive("Plane");
    auto hit = world().raycast(Vec3(1, 5, 1), -axis::up);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &ground);
    EXPECT_NEAR(hit->distance, 5.0f, 1e-4f);
    EXPECT_FALSE(world().raycast(Vec3(1, -5, 1), axis::up));  // a plane is hit from its front only

    SceneObject& pillar = make("Pillar");
    pillar.placement().set_position(Vec3(0, 0, 10));
    pillar.add_part<CapsuleCollider>();
    // This ray runs within the plane of the ground at y = 0 and must not be stopped by it; the
    // pillar's side is met half a unit before its centre at z = 10.
    hit = world().raycast(Vec3(0, 0, 0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &pillar);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-3f);

    CharacterMover& m = mover(Vec3(5, 0, 0));
    hit = world().raycast(Vec3(5, 1, -10), axis::forward);
    ASSERT_TRUE(hit);
    // The mover is itself the collider that is hit, with no separate collider part added to its
    // object.
    EXPECT_EQ(hit->collider, &m);
}

}  // namespace
}  // namespace he

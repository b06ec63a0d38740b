/*
 * Checks what colliders tell about themselves and what the physics world lists, without stepping
 * through any motion. The tests build a few boxes with the fixture's helpers, then read back the
 * world's collider list, a box's world triangles and bounds, a copy's settings, or the world after
 * a scene change. Rays serve as a second witness that the world agrees with the settings.
 */
#include "core/physics/physics_fixture.h"

namespace he {
namespace {

class Geometry : public testing::PhysicsTest {};

TEST_F(Geometry, CollidersListsWhatIsInTheWorldWithItsKind) {
    BoxCollider& wall = box("Wall", Vec3(0));
    BoxCollider& off = box("Off", Vec3(5, 0, 0));
    off.set_enabled(false);
    volume("Zone", Vec3(10, 0, 0));
    SceneObject& crate = make("Crate");
    crate.add_part<RigidBody>();
    crate.add_part<SphereCollider>();
    mover(Vec3(0, 0, 20));

    std::vector<std::string> names, statics;
    for (Collider* c : world().colliders()) {
        names.push_back(c->object().name());
        if (c->is_static()) statics.push_back(c->object().name());
    }
    // The list follows creation order and drops the disabled "Off". Only "Wall" is static: a
    // trigger, a collider with a rigid body and a mover are not.
    EXPECT_EQ(names, (std::vector<std::string>{"Wall", "Zone", "Crate", "Player"}));
    EXPECT_EQ(statics, (std::vector<std::string>{"Wall"}));
    EXPECT_EQ(wall.shape(), ColliderShape::Box);
}

TEST_F(Geometry, WorldTrianglesFollowThePlacementAndFaceOutward) {
    BoxCollider& b = box("Block", Vec3(10, 0, 0), Vec3(2, 4, 6));
    b.set_center(Vec3(0, 1, 0));
    b.object().placement().set_local_scale(Vec3(2, 1, 1));
    std::vector<Vec3> v;
    std::vector<int> tri;
    b.append_world_triangles(v, tri);
    ASSERT_EQ(tri.size(), 36u);
    Vec3 lo(INFINITY), hi(-INFINITY), middle(10, 1, 0);
    for (Vec3 p : v) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Half the size (2, 4, 6) is (1, 2, 3), and the x scale doubles the first to 2; around the
    // middle (10, 1, 0) that gives 8 to 12, -1 to 3 and -3 to 3.
    EXPECT_EQ(lo, Vec3(8, -1, -3));
    EXPECT_EQ(hi, Vec3(12, 3, 3));
    for (size_t i = 0; i < tri.size(); i += 3) {
        // The cross product's sign depends on the order of the three corners, so a single triangle
        // wound the wrong way fails here.
        Vec3 a = v[tri[i]], n = glm::cross(v[tri[i + 1]] - a, v[tri[i + 2]] - a);
        EXPECT_GT(glm::dot(n, a - middle), 0.0f) << "triangle " << i / 3 << " faces inward";
    }
    Vec3 bmin, bmax;
    b.world_bounds(bmin, bmax);
    EXPECT_NEAR(bmin.x, 8.0f, 1e-4f);
    EXPECT_NEAR(bmax.y, 3.0f, 1e-4f);
}

TEST_F(Geometry, ACopyOfATemplateKeepsItsColliderSettings) {
    BoxCollider& original = box("Template", Vec3(0, 0, 5), Vec3(3, 1, 1));
    original.set_trigger(true);
    SceneObject& copy = scene().instantiate(original.object());
    copy.placement().set_position(Vec3(20, 0, 5));
    auto* c = copy.get_part<BoxCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->size(), Vec3(3, 1, 1));
    EXPECT_TRUE(c->is_trigger());
    // The copy reaches from x = 18.5 to 21.5, so this ray at 21.4 would pass a box one unit wide.
    auto hit = world().raycast(Vec3(21.4f, 0, 0), axis::forward);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object, &copy);
}

TEST_F(Geometry, ASceneChangeEmptiesTheWorld) {
    box("Old", Vec3(0, 0, 5));
    host.new_scene("Next");
    EXPECT_TRUE(world().colliders().empty());
    EXPECT_FALSE(world().raycast(Vec3(0), axis::forward));
    box("New", Vec3(0, 0, 5));
    frames(2);
    EXPECT_EQ(world().colliders().size(), 1u);
}

}  // namespace
}  // namespace he

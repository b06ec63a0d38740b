// How the world stores what it mirrors: colliders of one size share one
// Bullet shape yet each keeps its own size, and a scene replaced takes every
// collider, body and pair out of the world at once, leaving nothing behind.

#include <string>
#include <vector>

#include "core/physics/detail/world_impl.h"
#include "core/physics/physics_fixture.h"
#include "core/scene.h"

namespace he {
namespace {

class WorldStorage : public testing::PhysicsTest {
protected:
    detail::WorldImpl& impl() { return world().impl(); }
    // Distance from `from` along `dir` to the first collider, or -1.
    float distance(Vec3 from, Vec3 dir) {
        auto hit = world().raycast(from, dir, 100.0f);
        return hit ? hit->distance : -1.0f;
    }
};

struct SizedBox {
    Vec3 size;
    Vec3 scale;
};

// Equal sizes, equal world sizes reached through scale, and sizes of their own.
const std::vector<SizedBox> kBoxes = {
    {{1, 1, 1}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}, {{2, 1, 1}, {1, 1, 1}}, {{1, 1, 1}, {2, 1, 1}},
    {{1, 3, 1}, {1, 1, 1}}, {{1, 1, 1}, {1, 1, 1}}, {{0.5f, 0.5f, 0.5f}, {2, 2, 2}}, {{0.2f, 1, 4}, {1, 1, 1}},
};
constexpr int kDistinctWorldSizes = 4;  // 1x1x1 (four of them), 2x1x1 (two), 1x3x1, 0.2x1x4

TEST_F(WorldStorage, CollidersOfOneSizeShareAShapeAndEachIsHitAtItsOwnFaces) {
    std::vector<BoxCollider*> boxes;
    for (size_t i = 0; i < kBoxes.size(); ++i) {
        BoxCollider& b = box("Box" + std::to_string(i), {static_cast<float>(i) * 10.0f, 0.0f, 0.0f}, kBoxes[i].size);
        b.object().placement().set_local_scale(kBoxes[i].scale);
        boxes.push_back(&b);
    }
    auto expect_faces = [&](const char* when) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            Vec3 half = boxes[i]->size() * kBoxes[i].scale * 0.5f;
            Vec3 at = boxes[i]->object().placement().position();
            EXPECT_NEAR(distance(at + Vec3(0, 10, 0), {0, -1, 0}), 10.0f - half.y, 1e-3f) << "box " << i << " from above, " << when;
            EXPECT_NEAR(distance(at + Vec3(4, 0, 0), {-1, 0, 0}), 4.0f - half.x, 1e-3f) << "box " << i << " from the side, " << when;
            EXPECT_NEAR(distance(at + Vec3(0, 0, -9), {0, 0, 1}), 9.0f - half.z, 1e-3f) << "box " << i << " from the front, " << when;
        }
    };
    expect_faces("as built");
    EXPECT_EQ(impl().shared_shapes(), static_cast<size_t>(kDistinctWorldSizes));

    // One of four equal boxes grows; the other three keep their shape and size.
    boxes[1]->set_size({1, 2, 1});
    expect_faces("after one grew");
    EXPECT_EQ(impl().shared_shapes(), static_cast<size_t>(kDistinctWorldSizes + 1));
}

TEST_F(WorldStorage, AScaleAnimationKeepsOnlyTheShapesStillInUse) {
    BoxCollider& b = box("Breathing", {0, 0, 0});
    box("Still", {5, 0, 0});
    float scale = 1.0f;
    for (int i = 0; i < 400; ++i) {
        scale = 1.0f + static_cast<float>(i) * 0.01f;
        b.object().placement().set_local_scale(Vec3(scale));
        world().colliders();  // each size is built by a sync
    }
    EXPECT_LT(impl().shared_shapes(), 100u);
    EXPECT_NEAR(distance({0, 10, 0}, {0, -1, 0}), 10.0f - scale * 0.5f, 1e-3f);
    EXPECT_NEAR(distance({5, 10, 0}, {0, -1, 0}), 9.5f, 1e-3f);
}

TEST_F(WorldStorage, AReplacedSceneLeavesNoColliderBehindAndTheNextOneWorks) {
    // Enough boxes to enter in one batch, a few more one by one, a volume
    // with a mover in it, and a crate resting on a box: proxies in both
    // trees, trigger pairs and contact pairs, all there when the scene goes.
    for (int i = 0; i < 100; ++i) box("Box" + std::to_string(i), {static_cast<float>(i % 10) * 2.0f, 0.0f, static_cast<float>(i / 10) * 2.0f});
    frames(1);
    for (int i = 0; i < 5; ++i) box("Late" + std::to_string(i), {-4.0f, 0.0f, static_cast<float>(i) * 2.0f});
    volume("Zone", {30, 0, 0});
    mover({30, -1, 0});
    BoxCollider& crate = box("Crate", {0, 1.0f, 0}, Vec3(0.8f));
    crate.object().add_part<RigidBody>();
    run_for(0.5f);
    ASSERT_GT(world().colliders().size(), 100u);

    for (int round = 0; round < 3; ++round) {
        host.new_scene("Next" + std::to_string(round));
        EXPECT_TRUE(world().colliders().empty()) << "round " << round;
        EXPECT_EQ(impl().bullet_objects(), 0u) << "round " << round;
        EXPECT_EQ(impl().broadphase_proxies(), 0u) << "round " << round;
        EXPECT_LT(distance({0, 10, 0}, {0, -1, 0}), 0.0f) << "round " << round;
        EXPECT_LT(distance({-4, 10, 0}, {0, -1, 0}), 0.0f) << "round " << round;
        // The new scene's colliders answer at once, and the old scene's
        // memory, freed in this frame, is not touched again.
        box("Fresh", {0, 0, 0});
        EXPECT_NEAR(distance({0, 10, 0}, {0, -1, 0}), 9.5f, 1e-3f) << "round " << round;
        frames(2);
        EXPECT_EQ(world().colliders().size(), 1u) << "round " << round;
        EXPECT_EQ(impl().broadphase_proxies(), 1u) << "round " << round;
    }
}

}  // namespace
}  // namespace he

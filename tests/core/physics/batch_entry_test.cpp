// A scene's start (or a big spawn) puts its colliders into the broadphase in
// one batch, building the tree of what stays put at once. The batch must
// answer exactly as colliders added one at a time do: rays, bodies landing
// on it, moving and removing its members.

#include <string>
#include <vector>

#include "core/physics/detail/world_impl.h"
#include "core/physics/physics_fixture.h"
#include "core/scene.h"

namespace he {
namespace {

class BatchEntry : public testing::PhysicsTest, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kSide = 24;  // a grid of 576 boxes, laid out row by row
    static Vec3 cell(int i) { return {static_cast<float>(i % kSide) * 2.0f, 0.0f, static_cast<float>(i / kSide) * 2.0f}; }
    SceneObject* below(Vec3 at) {
        auto hit = world().raycast(at + Vec3(0.0f, 10.0f, 0.0f), {0.0f, -1.0f, 0.0f});
        return hit ? hit->object : nullptr;
    }
};

TEST_P(BatchEntry, BoxesEnteredTogetherAnswerAsBoxesEnteredOneByOne) {
    const int per_sync = GetParam();
    // A weightless crate, in the world before the boxes and never moving by
    // itself, sinks a little into where box 30 will be: only the pair made as
    // the box enters can push it out.
    BoxCollider& crate = box("Crate", cell(30) + Vec3(0.0f, 0.8f, 0.0f), Vec3(0.8f));
    crate.object().add_part<RigidBody>().set_use_gravity(false);
    frames(2);
    std::vector<BoxCollider*> boxes;
    for (int i = 0; i < kSide * kSide; ++i) {
        boxes.push_back(&box("Box" + std::to_string(i), cell(i)));
        if ((i + 1) % per_sync == 0) world().colliders();  // a query takes in what was added so far
    }
    for (int i = 0; i < kSide * kSide; ++i)
        ASSERT_EQ(below(cell(i)), i == 30 ? &crate.object() : &boxes[i]->object()) << "box " << i;
    EXPECT_EQ(below(cell(0) + Vec3(1.0f, 0.0f, 1.0f)), nullptr);  // between boxes
    EXPECT_EQ(physics(host).impl().last_batch_built(), per_sync >= 64 ? static_cast<size_t>(per_sync) : 0u);

    run_for(0.5f);
    EXPECT_GT(crate.object().placement().position().y, 0.5f + 0.4f - 0.02f);  // out of box 30

    // A member moved leaves its old place; one destroyed is gone; the rest stay.
    boxes[5]->object().placement().set_position({-10, 0, -10});
    scene().destroy(boxes[6]->object());
    EXPECT_EQ(below(cell(5)), nullptr);
    EXPECT_EQ(below(Vec3(-10, 0, -10)), &boxes[5]->object());
    EXPECT_EQ(below(cell(6)), nullptr);
    EXPECT_EQ(below(cell(7)), &boxes[7]->object());
}

// One box per query (no batch); batches of 64, the first ones building the
// tree anew, the later ones (small against it) inserted one by one; the
// whole grid at once.
INSTANTIATE_TEST_SUITE_P(Sizes, BatchEntry, ::testing::Values(1, 64, 576));

}  // namespace
}  // namespace he

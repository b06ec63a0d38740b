// The thrower: the held item is dropped, then its object flies off along
// the thrower's forward axis at the throw's speed.

#include <gmock/gmock.h>

#include "interaction/greneedy.h"
#include "pickup_bench.h"

namespace he {
namespace {

class ThrowBench : public testing::PickupBench {
protected:
    void SetUp() override {
        PickupBench::SetUp();
        if (HasFatalFailure()) return;
        SceneObject& thrower = make("Thrower");
        thrower.placement().set_rotation(angle_axis(90.0f, axis::up));  // throws along +x
        greneedy = &thrower.add_part<Greneedy>();
        greneedy->IntractionSystem.reset(&obj("Interaction"));
        greneedy->Grend.reset(&obj("Targets/Lamp"));
    }
    Vec3 velocity(const std::string& path) { return obj(path).get_part<RigidBody>()->velocity(); }

    Greneedy* greneedy = nullptr;
};

TEST_F(ThrowBench, TheThrowReplacesTheDropOfTheHeldObject) {
    hold("Lamp");  // also runs the thrower's first frame
    HookDispatch::call(*greneedy, "throwit");
    EXPECT_FALSE(held("Lamp"));
    EXPECT_FALSE(pm().AlreadyInHand);
    const Vec3 v = velocity("Lamp");
    EXPECT_NEAR(v.x, 10.0f, 1e-4f);
    EXPECT_NEAR(v.y, 0.0f, 1e-4f);
    EXPECT_NEAR(v.z, 0.0f, 1e-4f);
}

TEST_F(ThrowBench, AnotherHeldItemIsDroppedAndTheObjectThrownAnyway) {
    hold("Spoon");
    const Vec3 view = camera().forward();
    HookDispatch::call(*greneedy, "throwit");
    EXPECT_FALSE(held("Spoon"));
    const Vec3 dropped = velocity("Spoon");
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(dropped[i], view[i] * 2.0f, 1e-4f);
    EXPECT_NEAR(velocity("Targets/Lamp").x, 10.0f, 1e-4f);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he

#include "controls/player_controller.h"

#include "core/physics/character_mover.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// A first-person player on a 1081 x 720 screen: the split line is at 540,
// the dead zone radius 72 pixels (720 / 10).
class PlayerControllerTest : public testing::HostTest {
protected:
    PlayerControllerTest() {
        player.placement().set_position({0, 1, 0});
        controller.characterController.reset(&player.add_part<CharacterMover>());
        controller.fpCameraTransform.reset(&camera.placement());
        controller.graphics.reset(&body.placement());
        controller.cameraSensitivity = 10;
        controller.moveSpeed = 4;
        controller.moveInputDeadZone = 10;
        step({});  // the first frame
    }
    // One frame of 0.1 s with these touches.
    void step(std::vector<Touch> touches) {
        InputFrame f;
        f.screen_width = 1081;
        f.screen_height = 720;
        f.touches = std::move(touches);
        host.step(0.1f, std::move(f));
    }
    static Touch touch(int id, TouchPhase phase, Vec2 pos, Vec2 delta = {0, 0}) { return Touch{id, phase, pos, delta}; }

    // The class-wide instance outlives hosts: forget the last test's before this one's controller is made.
    bool forgot_instance = (PlayerController::instance.reset(), true);
    SceneObject& player = make("Player");
    SceneObject& camera = make("Camera", &player);
    SceneObject& body = make("Body", &player);
    PlayerController& controller = player.add_part<PlayerController>();
};

TEST_F(PlayerControllerTest, FirstFrameSetsTheSplitLineAndTheSquaredDeadZone) {
    EXPECT_EQ(controller.halfScreenWidth, 540.0f);
    EXPECT_FLOAT_EQ(controller.moveInputDeadZone, 72.0f * 72.0f);
    EXPECT_EQ(controller.leftFingerId, -1);
    EXPECT_EQ(controller.rightFingerId, -1);
}

TEST_F(PlayerControllerTest, FingersAreClaimedByHalvesWithStrictComparisons) {
    struct Case {
        float x;
        int left;
        int right;
    };
    for (Case c : {Case{539.9f, 7, -1}, Case{540.0f, -1, -1}, Case{540.1f, -1, 7}}) {
        controller.ResetInput();
        step({touch(7, TouchPhase::Began, {c.x, 100})});
        EXPECT_EQ(controller.leftFingerId, c.left) << c.x;
        EXPECT_EQ(controller.rightFingerId, c.right) << c.x;
        step({touch(7, TouchPhase::Ended, {c.x, 100})});
    }
}

TEST_F(PlayerControllerTest, ASecondLeftFingerIsIgnoredForItsWholeLife) {
    step({touch(1, TouchPhase::Began, {100, 100}), touch(2, TouchPhase::Began, {200, 100})});
    EXPECT_EQ(controller.leftFingerId, 1);
    step({touch(1, TouchPhase::Ended, {100, 100}), touch(2, TouchPhase::Moved, {200, 400}, {0, 300})});
    EXPECT_EQ(controller.leftFingerId, -1);
    step({touch(2, TouchPhase::Moved, {200, 500}, {0, 100})});
    EXPECT_EQ(controller.leftFingerId, -1);
    EXPECT_EQ(player.placement().position(), Vec3(0, 1, 0));
}

TEST_F(PlayerControllerTest, WalksAtItsSpeedOutsideTheDeadZoneAndNotInsideIt) {
    step({touch(1, TouchPhase::Began, {100, 100})});
    step({touch(1, TouchPhase::Moved, {100, 172}, {0, 72})});  // exactly on the dead-zone radius
    EXPECT_FALSE(controller.isMoving);
    EXPECT_EQ(player.placement().position(), Vec3(0, 1, 0));
    step({touch(1, TouchPhase::Moved, {100, 400}, {0, 228})});
    EXPECT_TRUE(controller.isMoving);
    EXPECT_NEAR(player.placement().position().z, 0.4f, 1e-4f);  // 4 units/s for 0.1 s, whatever the drag length
    step({touch(1, TouchPhase::Stationary, {100, 400})});       // held still, it keeps walking
    EXPECT_NEAR(player.placement().position().z, 0.8f, 1e-4f);
    step({touch(1, TouchPhase::Ended, {100, 400})});
    EXPECT_FALSE(controller.isMoving);
}

TEST_F(PlayerControllerTest, LookTurnsThePlayerAndClampsThePitch) {
    step({touch(3, TouchPhase::Began, {800, 300})});
    step({touch(3, TouchPhase::Moved, {830, 300}, {30, 0})});  // 30 px * 10 * 0.1 s = 30 degrees right
    EXPECT_NEAR(player.placement().euler_angles().y, 30.0f, 1e-3f);
    step({touch(3, TouchPhase::Moved, {830, 100}, {0, -200})});  // finger down by 200 px: pitch +200, clamped
    EXPECT_EQ(controller.cameraPitch, 90.0f);
    EXPECT_NEAR(camera.placement().local_euler_angles().x, 90.0f, 1e-3f);
    step({touch(3, TouchPhase::Moved, {830, 600}, {0, 500})});
    EXPECT_EQ(controller.cameraPitch, -90.0f);
    step({touch(3, TouchPhase::Stationary, {830, 600})});  // a still finger gives no rotation
    EXPECT_EQ(controller.lookInput, Vec2(0, 0));
    EXPECT_EQ(controller.cameraPitch, -90.0f);
}

TEST_F(PlayerControllerTest, LookIsAppliedBeforeTheWalkOfTheSameFrame) {
    step({touch(1, TouchPhase::Began, {100, 100}), touch(2, TouchPhase::Began, {800, 100})});
    step({touch(1, TouchPhase::Moved, {100, 400}, {0, 300}), touch(2, TouchPhase::Moved, {890, 100}, {90, 0})});
    // Turned 90 degrees right first, so the forward walk goes along +x.
    EXPECT_NEAR(player.placement().position().x, 0.4f, 1e-3f);
    EXPECT_NEAR(player.placement().position().z, 0.0f, 1e-3f);
}

TEST_F(PlayerControllerTest, ASecondControllerDestroysItsOwnObject) {
    EXPECT_EQ(PlayerController::instance.get(), &controller);
    SceneObject& other = make("OtherPlayer");
    Ref<SceneObject> handle(&other);
    other.add_part<PlayerController>();
    EXPECT_FALSE(handle.valid());
    EXPECT_EQ(PlayerController::instance.get(), &controller);
    scene().destroy(player);
    SceneObject& third = make("ThirdPlayer");
    auto& c3 = third.add_part<PlayerController>();  // the recorded one is gone: this one takes over
    EXPECT_EQ(PlayerController::instance.get(), &c3);
}

}  // namespace
}  // namespace he

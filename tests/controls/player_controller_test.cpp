#include "controls/player_controller.h"

#include "core/physics/character_mover.h"
#include "core/physics/colliders.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// A player on a 1081 x 720 screen: the split line is at 540, the dead zone
// radius 72 pixels (720 / 10). The first frame has not run yet.
class ControllerRig : public testing::HostTest {
protected:
    ControllerRig() {
        player.placement().set_position({0, 1, 0});
        controller.characterController.reset(&player.add_part<CharacterMover>());
        controller.graphics.reset(&body.placement());
        controller.cameraSensitivity = 10;
        controller.moveSpeed = 4;
        controller.moveInputDeadZone = 10;
    }
    // One frame of `dt` (0.1 s unless told) with these touches.
    void step(std::vector<Touch> touches, float dt = 0.1f) {
        InputFrame f;
        f.screen_width = 1081;
        f.screen_height = 720;
        f.touches = std::move(touches);
        host.step(dt, std::move(f));
    }
    static Touch touch(int id, TouchPhase phase, Vec2 pos, Vec2 delta = {0, 0}) { return Touch{id, phase, pos, delta}; }

    // The class-wide instance outlives hosts: forget the last test's before this one's controller is made.
    bool forgot_instance = (PlayerController::instance.reset(), true);
    SceneObject& player = make("Player");
    SceneObject& camera = make("Camera", &player);
    SceneObject& body = make("Body", &player);
    PlayerController& controller = player.add_part<PlayerController>();
};

// In first person, after its first frame.
class PlayerControllerTest : public ControllerRig {
protected:
    PlayerControllerTest() {
        controller.fpCameraTransform.reset(&camera.placement());
        step({});  // the first frame
    }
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
    EXPECT_NEAR(body.placement().euler_angles().y, 30.0f, 1e-3f);  // in first person the body turns along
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

TEST_F(PlayerControllerTest, AnEndedOrCancelledFingerFreesItsHalf) {
    for (TouchPhase end : {TouchPhase::Ended, TouchPhase::Cancelled}) {
        SCOPED_TRACE(end == TouchPhase::Ended ? "ended" : "cancelled");
        const Vec3 start = player.placement().position();
        step({touch(1, TouchPhase::Began, {100, 100}), touch(2, TouchPhase::Began, {800, 100})});
        step({touch(1, TouchPhase::Moved, {100, 400}, {0, 300})});
        ASSERT_TRUE(controller.isMoving);
        step({touch(1, end, {100, 400}), touch(2, end, {800, 100})});
        EXPECT_EQ(controller.leftFingerId, -1);
        EXPECT_EQ(controller.rightFingerId, -1);
        EXPECT_FALSE(controller.isMoving);
        // The finger is no longer heard, and new fingers are claimed on both halves.
        const Vec3 stopped = player.placement().position();
        EXPECT_GT(glm::distance(stopped, start), 0.3f);
        step({touch(1, TouchPhase::Moved, {100, 500}, {0, 100})});
        EXPECT_EQ(player.placement().position(), stopped);
        step({touch(3, TouchPhase::Began, {100, 100}), touch(4, TouchPhase::Began, {800, 100})});
        EXPECT_EQ(controller.leftFingerId, 3);
        EXPECT_EQ(controller.rightFingerId, 4);
        step({touch(3, TouchPhase::Ended, {100, 100}), touch(4, TouchPhase::Ended, {800, 100})});
    }
}

// A third-person player: the camera sits 4 units behind a pole at eye
// height, and walls on layer 8 stand in its way.
class ThirdPersonTest : public ControllerRig {
protected:
    static constexpr int kObstacleLayer = 8;

    ThirdPersonTest() {
        controller.mode = PlayerController::ThirdPerson;
        controller.cameraPole.reset(&pole.placement());
        controller.tpCameraTransform.reset(&tp_camera.placement());
        controller.cameraObstacleLayers = LayerMask::of({kObstacleLayer});
        pole.placement().set_local_position({0, 0.6f, 0});
        pole.placement().set_local_euler_angles({20, 0, 0});
        tp_camera.placement().set_local_position({0, 0, -4});
        // The first frame as a game at 60 fps has it: shorter than a physics
        // step, so the camera is first placed after its distance was read.
        step({}, 1.0f / 60.0f);
    }
    // The view turned by a right-hand drag of `px` pixels (a degree a pixel at 0.1 s frames);
    // the finger is held still before it lifts, so no turn is left over for the next finger.
    void look(float px) {
        step({touch(9, TouchPhase::Began, {800, 300})});
        step({touch(9, TouchPhase::Moved, {800 + px, 300}, {px, 0})});
        step({touch(9, TouchPhase::Stationary, {800 + px, 300})});
        step({touch(9, TouchPhase::Ended, {800 + px, 300})});
    }
    SceneObject& wall(const char* name, int layer, float z) {
        SceneObject& w = make(name);
        w.set_layer(layer);
        w.placement().set_position({0, 1.6f, z});
        w.add_part<BoxCollider>().set_size({6, 6, 0.2f});
        return w;
    }
    float body_yaw() { return body.placement().euler_angles().y; }

    SceneObject& pole = make("Pole", &player);
    SceneObject& tp_camera = make("TPCamera", &pole);
};

TEST_F(ThirdPersonTest, TheFirstFrameTakesPitchAndDistanceFromThePoleAndLookingPitchesThePole) {
    EXPECT_NEAR(controller.cameraPitch, 20.0f, 1e-3f);
    EXPECT_FLOAT_EQ(controller.maxCameraDistance, -4.0f);
    step({touch(3, TouchPhase::Began, {800, 300})});
    step({touch(3, TouchPhase::Moved, {800, 295}, {0, -5})});  // 5 px up the screen: 5 degrees further down
    EXPECT_NEAR(controller.cameraPitch, 25.0f, 1e-3f);
    EXPECT_NEAR(pole.placement().local_euler_angles().x, 25.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, TheBodyKeepsItsFacingWhileTheViewTurnsAndFacesTheWalkWhenItStarts) {
    look(30);  // 30 degrees right, standing: the body is turned back by as much
    EXPECT_NEAR(player.placement().euler_angles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(body_yaw(), 0.0f, 1e-3f);
    // The walk turns the body to where the player faces.
    step({touch(1, TouchPhase::Began, {100, 100})});
    step({touch(1, TouchPhase::Moved, {100, 400}, {0, 300})});
    ASSERT_TRUE(controller.isMoving);
    EXPECT_NEAR(body_yaw(), 30.0f, 1e-3f);
    // Walking, the body turns with the view.
    look(30);
    EXPECT_NEAR(body_yaw(), 60.0f, 1e-3f);
    // Stopped, it keeps its facing again.
    step({touch(1, TouchPhase::Ended, {100, 400})});
    EXPECT_FALSE(controller.isMoving);
    look(30);
    EXPECT_NEAR(player.placement().euler_angles().y, 90.0f, 1e-3f);
    EXPECT_NEAR(body_yaw(), 60.0f, 1e-3f);
}

TEST_F(ThirdPersonTest, TheCameraComesInFrontOfAnObstacleOfItsLayersAndGoesBackWhenItIsGone) {
    pole.placement().set_local_euler_angles({0, 0, 0});
    controller.cameraPitch = 0;
    step({});
    EXPECT_LT(glm::distance(tp_camera.placement().local_position(), Vec3(0, 0, -4)), 1e-4f);
    // The nearer wall is of another layer: the camera stops at the one behind it.
    wall("Glass", 0, -1.0f);
    SceneObject& stone = wall("Stone", kObstacleLayer, -2.0f);
    step({});
    EXPECT_LT(glm::distance(tp_camera.placement().position(), Vec3(0, 1.6f, -1.9f)), 1e-3f);
    stone.get_part<BoxCollider>()->set_enabled(false);
    step({});
    EXPECT_LT(glm::distance(tp_camera.placement().local_position(), Vec3(0, 0, -4)), 1e-4f);
}

}  // namespace
}  // namespace he

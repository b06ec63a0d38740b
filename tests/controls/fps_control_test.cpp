// The other first-person controllers: Fps_control's log lines under both
// of its names, and fpsController on the camera and on the player.

#include "controls/fps_control.h"

#include <gmock/gmock.h>

#include "controls/fps_controller.h"
#include "controls/joysticks.h"
#include "controls/touch_fields.h"
#include "core/log.h"
#include "core/physics/character_mover.h"
#include "core/problems.h"
#include "core/scene_file.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"
#include "support/expect_near.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// A player on a 1081 x 720 screen: the split line at 540, the dead zone radius 72 pixels.
template <class Controller>
class FpsControlTest : public testing::HostTest {
protected:
    FpsControlTest() {
        player.placement().set_position({0, 1, 0});
        controller.characterController.reset(&player.add_part<CharacterMover>());
        controller.cameraTransform.reset(&camera.placement());
        controller.cameraSensitivity = 10;
        controller.moveSpeed = 4;
        controller.moveInputDeadZone = 10;
        step({});
    }
    void step(std::vector<Touch> touches) {
        InputFrame f;
        f.screen_width = 1081;
        f.screen_height = 720;
        f.touches = std::move(touches);
        host.log().clear();
        host.step(0.1f, std::move(f));
    }
    static Touch touch(int id, TouchPhase phase, Vec2 pos, Vec2 delta = {0, 0}) { return Touch{id, phase, pos, delta}; }
    // The plain lines of the last frame, in order.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const LogEntry& e : host.log().entries())
            if (e.level == LogLevel::Info) out.push_back(e.text);
        return out;
    }

    SceneObject& player = make("Player");
    SceneObject& camera = make("Camera", &player);
    Controller& controller = player.add_part<Controller>();
};

using Names = ::testing::Types<Fps_control, FirstPersonController>;
TYPED_TEST_SUITE(FpsControlTest, Names);

TYPED_TEST(FpsControlTest, LogsEachTrackedFingerEveryFrameAndTheEndOfItsTracking) {
    using ::testing::ElementsAre;
    this->step({this->touch(1, TouchPhase::Began, {100, 100}), this->touch(2, TouchPhase::Began, {800, 100})});
    EXPECT_THAT(this->lines(), ElementsAre("Rotating", "Moving"));
    // Inside the dead zone it still says it moves; nothing moves.
    this->step({this->touch(1, TouchPhase::Moved, {110, 100}, {10, 0}), this->touch(2, TouchPhase::Stationary, {800, 100})});
    EXPECT_THAT(this->lines(), ElementsAre("Rotating", "Moving"));
    EXPECT_EQ(this->player.placement().position(), Vec3(0, 1, 0));
    this->step({this->touch(1, TouchPhase::Moved, {100, 400}, {-10, 300}), this->touch(2, TouchPhase::Ended, {800, 100})});
    EXPECT_THAT(this->lines(), ElementsAre("Stopped tracking right finger", "Moving"));
    EXPECT_NEAR(this->player.placement().position().z, 0.4f, 1e-4f);
    this->step({this->touch(1, TouchPhase::Cancelled, {100, 400})});
    EXPECT_THAT(this->lines(), ElementsAre("Stopped tracking left finger"));
    this->step({});
    EXPECT_THAT(this->lines(), ElementsAre());
}

TYPED_TEST(FpsControlTest, LooksLikeTheSplitScreenControllersFirstPersonHalf) {
    this->step({this->touch(3, TouchPhase::Began, {800, 300})});
    this->step({this->touch(3, TouchPhase::Moved, {830, 100}, {30, -200})});  // 30 degrees right; pitch +200, clamped
    EXPECT_NEAR(this->player.placement().euler_angles().y, 30.0f, 1e-3f);
    EXPECT_EQ(this->controller.cameraPitch, 90.0f);
    EXPECT_NEAR(this->camera.placement().local_euler_angles().x, 90.0f, 1e-3f);
}

// The same class on the camera and on the player; the look pad's values and the
// joystick's knob are set by hand.
class FpsControllerTest : public testing::HostTest {
protected:
    FpsControllerTest() {
        camera.set_tag("MainCamera");
        player.set_tag("Player");
        stick.handleJoystick.reset(&knob.add_part<UIRect>());
        for (fpsController* c : {&on_player, &on_camera, &elsewhere}) {
            c->vfpc.reset(&pad);
            c->virtualjoy.reset(&stick);
            c->Sensitivity = 0.5f;
            c->moveSpeed = 0.1f;
        }
    }
    SceneObject& player = make("Player");
    SceneObject& camera = make("Camera", &player);
    SceneObject& other = make("Other");
    SceneObject& controls = make("Controls");
    SceneObject& knob = make("Knob", &controls);
    virtuaFpslController& pad = controls.add_part<virtuaFpslController>();
    VirtualJoystick& stick = controls.add_part<VirtualJoystick>();
    fpsController& on_player = player.add_part<fpsController>();
    fpsController& on_camera = camera.add_part<fpsController>();
    fpsController& elsewhere = other.add_part<fpsController>();
};

TEST_F(FpsControllerTest, OnTheCameraItPitchesWithoutLimit) {
    pad.lookVer = -100;  // 50 degrees down a frame, for as long as the pad keeps the value
    host.step(0.1f);
    host.step(0.1f);
    // 100 degrees: past straight down, so the camera's forward points backwards and down.
    const Vec3 f = camera.placement().forward();
    EXPECT_LT(f.z, 0.0f);
    EXPECT_LT(f.y, 0.0f);
    EXPECT_NEAR(glm::degrees(std::acos(glm::dot(f, Vec3(0, 0, 1)))), 100.0f, 1e-2f);
    EXPECT_EQ(player.placement().euler_angles(), Vec3(0, 0, 0));  // the player does not pitch
}

TEST_F(FpsControllerTest, OnThePlayerItWalksByTheKnobsOffsetAndTurns) {
    host.step(0.1f);
    EXPECT_EQ(player.placement().position(), Vec3(0, 0, 0));  // the knob at rest
    knob.placement().set_local_position({40, -80, 0});
    pad.lookHor = 60;  // 30 degrees a frame
    host.step(0.1f);
    // Walked first, in the unturned frame: 40 * 0.1 * 0.1 right, 80 * 0.1 * 0.1 back; then turned.
    testing::expect_near(player.placement().position(), {0.4f, 0, -0.8f});
    EXPECT_NEAR(player.placement().euler_angles().y, 30.0f, 1e-3f);
    EXPECT_NEAR(camera.placement().local_euler_angles().x, 0.0f, 1e-4f);
    EXPECT_EQ(other.placement().position(), Vec3(0, 0, 0));  // neither tag: nothing
    EXPECT_EQ(other.placement().euler_angles(), Vec3(0, 0, 0));
}

class FpsControllerScene : public testing::HostTest {};

TEST_F(FpsControllerScene, SettingsOutsideTheirRangeAreLoadProblems) {
    const std::string path = std::string(HE_TEST_DATA) + "/controls/fixtures/out_of_range.json";
    Problems problems;
    EXPECT_FALSE(read_scene_file(host, path, problems));
    const std::string text = problems.format();
    EXPECT_THAT(text, ::testing::HasSubstr("field 'fpsController.Sensitivity': expected a value from 0 to 1, got 1.5"));
    EXPECT_THAT(text, ::testing::HasSubstr("field 'FPSController.accelerationValue': expected a value from 0 to 0.1, got -0.01"));
    EXPECT_THAT(text, ::testing::Not(::testing::HasSubstr("moveSpeed")));
}

}  // namespace
}  // namespace he

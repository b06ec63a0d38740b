// The gaze scheme: the sine ramp, the walk's states, the gaze state table,
// the trigger's road from the touches to the gazed object, and the
// interactive button.

#include "controls/gaze_controls.h"

#include <cmath>

#include <gmock/gmock.h>

#include "controls/interactable.h"
#include "core/animation/animator.h"
#include "core/log.h"
#include "core/physics/colliders.h"
#include "core/physics/character_mover.h"
#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/scene_object.h"
#include "support/expect_near.h"
#include "support/host_fixture.h"

namespace he {

// Counts what the reticle sends, in order.
class GazeProbe : public Interactable {
public:
    static void describe(ClassBuilder<GazeProbe>& c) { Interactable::describe(c); }
    std::vector<std::string> calls;
    void Trigger_Down() override { calls.push_back("down"); }
    void Trigger_Up() override { calls.push_back("up"); }
    void Trigger_Hold() override { calls.push_back("hold"); }
    void Gaze_In() override { calls.push_back("in"); }
    void Gaze_Out() override { calls.push_back("out"); }
};
HE_REGISTER_SCRIPT(GazeProbe);

namespace {

TEST(SineAccelerator, RampsAlongTheSineAndCompletesAtPointNine) {
    struct Case {
        bool speeding_up;
        float t;
        float a;
        bool done;
    };
    const Case cases[] = {
        {true, 0.5f, std::sin(0.5f), false},
        {true, 1.11f, std::sin(1.11f), false},
        {true, 1.12f, 1.0f, true},  // sin 1.12 = 0.9001
        {true, 2.0f, 1.0f, true},
        {false, 0.5f, 1.0f - std::sin(0.5f), false},
        {false, 1.11f, 1.0f - std::sin(1.11f), false},
        {false, 1.12f, 0.0f, true},
    };
    for (const Case& c : cases) {
        float a = -1;
        bool done = c.speeding_up ? SineAccelerator::Accelerate(a, c.t) : SineAccelerator::Decelerate(a, c.t);
        EXPECT_EQ(done, c.done) << c.speeding_up << " at " << c.t;
        EXPECT_FLOAT_EQ(a, c.a) << c.speeding_up << " at " << c.t;
    }
}

// A player whose camera looks down +z along a row of targets on layer 0.
class GazeTest : public testing::HostTest {
protected:
    GazeTest() {
        player.placement().set_position({0, 0, 0});
        player.set_layer(2);
        camera.set_layer(2);
        camera.placement().set_local_position({0, 1.6f, 0});
        camera.add_part<Camera>();
        mover.set_radius(0.3f);
        mover.set_height(1.8f);
        walker.CharacterCamera.reset(camera.get_part<Camera>());
        walker.fpsPlayerInput.reset(&input);
        walker.Gravity = 0;
        input.playerCamera.reset(&look);
        input.playerController.reset(&walker);
        input.playerReticle.reset(&reticle);
        look.horizontalTransform.reset(&player.placement());
        look.verticalTransform.reset(&camera.placement());
        look.rotationSpeed = 90;
        look.rotationDamping = 1000;  // follows at once
        rig.set_active(true);         // its activation reads the targets' angles
        reticle.cameraTransform.reset(&camera.placement());
        reticle.reticle.reset(&skin);
        reticle.fpsPlayerInput.reset(&input);
        reticle.fpsController.reset(&walker);
        reticle.reticleDistance = 10;
        reticle.interactableLayers = LayerMask::of({0});
        skin.skinAnimator.reset(&skin_object.add_part<Animator>());
        AnimatorController c;
        c.parameters.push_back({"look", false});
        skin_object.get_part<Animator>()->set_controller(c);
    }
    // A box target straight ahead at `z`, optionally with a probe.
    SceneObject& target(const std::string& name, float z, float x = 0) {
        SceneObject& o = make(name);
        o.placement().set_position({x, 1.6f, z});
        o.add_part<BoxCollider>();
        return o;
    }
    void step(std::vector<Touch> touches = {}) {
        InputFrame f;
        f.touches = std::move(touches);
        host.step(0.02f, std::move(f));
    }
    // The error lines logged so far, for a failure's message.
    std::string error_text() {
        std::string out;
        for (const LogEntry& e : host.log().entries())
            if (e.level == LogLevel::Error) out += e.text + "\n";
        return out;
    }
    // A working flag of the walker, read through its registration.
    bool flag(const char* name) { return *static_cast<bool*>(class_of<FPSController>().field(name)->address(walker)); }
    bool looks() { return skin_object.get_part<Animator>()->get_bool("look"); }
    static Touch touch(int id, TouchPhase phase, Vec2 pos) { return Touch{id, phase, pos, Vec2(0.0f)}; }

    SceneObject& player = make("Player");
    SceneObject& camera = make("Camera", &player);
    SceneObject& skin_object = make("Reticle");
    CharacterMover& mover = player.add_part<CharacterMover>();
    FPSController& walker = player.add_part<FPSController>();
    FPSPlayerInput& input = player.add_part<FPSPlayerInput>();
    SceneObject& rig = make("Rig");
    bool rig_waits = (rig.set_active(false), true);
    FPSCamera& look = rig.add_part<FPSCamera>();
    PlayerReticle& reticle = camera.add_part<PlayerReticle>();
    ReticleSkin& skin = skin_object.add_part<ReticleSkin>();
};

TEST_F(GazeTest, TheFirstFramePassesAReleaseOn) {
    EXPECT_TRUE(flag("_canCalculateAcceleration"));  // idle, as constructed
    step();
    EXPECT_FALSE(walker.moving);
    EXPECT_FALSE(flag("_canCalculateAcceleration"));
    EXPECT_TRUE(flag("_canCalculateDeceleration"));
    EXPECT_EQ(errors(), 0u) << error_text();
    // Slowing down (false, false, true): a press now starts from the bottom of the ramp.
    step({touch(0, TouchPhase::Began, {1000, 300})});
    EXPECT_TRUE(walker.moving);
    EXPECT_TRUE(input.trigger);
}

TEST_F(GazeTest, TheWalkRampsUpAlongTheSineAndDownAgain) {
    walker.MoveSpeed = 5;
    step();
    step({touch(0, TouchPhase::Began, {1000, 300})});
    // Physics steps ran before this frame's input: the ramp starts with the next one.
    std::vector<float> zs;
    for (int i = 0; i < 60; ++i) {
        zs.push_back(player.placement().position().z);
        step({touch(0, TouchPhase::Stationary, {1000, 300})});
    }
    // Step n moves 5 * 0.02 * sin(0.02 n) until the ramp completes at step 56, then 0.1 a step.
    EXPECT_NEAR(zs[1] - zs[0], 0.1f * std::sin(0.02f), 1e-5f);
    EXPECT_NEAR(zs[55] - zs[54], 0.1f * std::sin(1.1f), 1e-5f);
    EXPECT_NEAR(zs[56] - zs[55], 0.1f, 1e-5f);
    EXPECT_NEAR(zs[59] - zs[58], 0.1f, 1e-5f);
    step({touch(0, TouchPhase::Ended, {1000, 300})});
    const float stop = player.placement().position().z;
    for (int i = 0; i < 80; ++i) step();
    EXPECT_GT(player.placement().position().z, stop);  // it glides to a halt
    const float halted = player.placement().position().z;
    step();
    EXPECT_EQ(player.placement().position().z, halted);
    EXPECT_TRUE(walker.Controller.valid());
}

TEST_F(GazeTest, TheGazeStateTable) {
    auto& first = target("First", 3).add_part<GazeProbe>();
    SceneObject& plain = target("Plain", 3, 5);
    (void)plain;
    step();
    EXPECT_TRUE(reticle.gazing);
    EXPECT_TRUE(looks());
    EXPECT_THAT(first.calls, ::testing::ElementsAre("in"));
    step();  // hits again: no change
    EXPECT_THAT(first.calls, ::testing::ElementsAre("in"));
    // Turn onto the plain box: still looking, the first stays gazed.
    player.placement().set_position({5, 0, 0});
    step();
    EXPECT_TRUE(reticle.gazing);
    // Off everything: gaze out.
    player.placement().set_position({20, 0, 0});
    step();
    EXPECT_FALSE(reticle.gazing);
    EXPECT_FALSE(looks());
    EXPECT_THAT(first.calls, ::testing::ElementsAre("in", "out"));
    // Onto the plain box: looking at a plain object, the trigger walks.
    player.placement().set_position({5, 0, 0});
    step();
    EXPECT_TRUE(looks());
    EXPECT_FALSE(reticle.gazing);
    step({touch(0, TouchPhase::Began, {1000, 300})});
    EXPECT_TRUE(walker.moving);
    // While walking no ray: moving back over the probe changes nothing.
    player.placement().set_position({0, 0, 0});
    step({touch(0, TouchPhase::Stationary, {1000, 300})});
    EXPECT_FALSE(reticle.gazing);
    EXPECT_THAT(first.calls, ::testing::ElementsAre("in", "out"));
    step({touch(0, TouchPhase::Ended, {1000, 300})});
    step();  // the walk stopped: the next ray decides, but it still hits, so no transition
    EXPECT_FALSE(reticle.gazing);
    EXPECT_EQ(errors(), 0u) << error_text();
}

TEST_F(GazeTest, TheGazedObjectTakesThePressAndTheOneUnderTheReticleTheHold) {
    auto& first = target("First", 3).add_part<GazeProbe>();
    auto& second = target("Second", 3, 5).add_part<GazeProbe>();
    step();
    player.placement().set_position({5, 0, 0});  // straight onto the second: the first stays gazed
    step();
    step({touch(0, TouchPhase::Began, {1000, 300})});
    step({touch(0, TouchPhase::Stationary, {1000, 300})});
    step({touch(0, TouchPhase::Ended, {1000, 300})});
    EXPECT_FALSE(walker.moving);
    EXPECT_THAT(first.calls, ::testing::ElementsAre("in", "down", "up"));
    // The press frame's hold comes after the press; the release frame has none.
    EXPECT_THAT(second.calls, ::testing::ElementsAre("hold", "hold"));
}

TEST_F(GazeTest, AnInteractableWithNothingOverriddenIsGazedAndTakesThePressQuietly) {
    target("Plain", 3).add_part<Interactable>();
    step();
    EXPECT_TRUE(reticle.gazing);
    step({touch(0, TouchPhase::Began, {1000, 300})});
    step({touch(0, TouchPhase::Stationary, {1000, 300})});
    EXPECT_FALSE(walker.moving);  // something is gazed at: no walk
    step({touch(0, TouchPhase::Ended, {1000, 300})});
    EXPECT_EQ(player.placement().position(), Vec3(0, 0, 0));
    EXPECT_EQ(errors(), 0u) << error_text();
}

TEST_F(GazeTest, TheButtonSwapsMaterialsOnTheTriggerAndGrowsWhileGazed) {
    SceneObject& o = target("Button", 3);
    o.placement().set_local_scale({0.4f, 0.5f, 0.6f});
    auto& renderer = o.add_part<MeshRenderer>();
    auto& button = o.add_part<InteratableButton>();
    button.triggerDownMat = Material::create("Down");
    button.triggerUpMat = Material::create("Up");
    step();
    testing::expect_near(o.placement().local_scale(), Vec3(0.44f, 0.55f, 0.66f), 1e-6f);
    step({touch(0, TouchPhase::Began, {1000, 300})});
    EXPECT_EQ(renderer.shared_material(), button.triggerDownMat);
    step({touch(0, TouchPhase::Ended, {1000, 300})});
    EXPECT_EQ(renderer.shared_material(), button.triggerUpMat);
    player.placement().set_position({20, 0, 0});
    step();
    testing::expect_near(o.placement().local_scale(), Vec3(0.4f, 0.5f, 0.6f), 1e-6f);
}

TEST_F(GazeTest, TheLookStickTurnsAtARateSetByTheOffsetFromTheTouchDown) {
    step();
    step({touch(0, TouchPhase::Began, {200, 300})});
    step({touch(0, TouchPhase::Moved, {800, 300})});  // beyond 300 px (and across the line): full rate
    step({touch(0, TouchPhase::Stationary, {800, 300})});  // held still: it keeps turning
    // Two frames at 90 degrees a second for 0.02 s each.
    EXPECT_NEAR(player.placement().euler_angles().y, 3.6f, 1e-3f);
    step({touch(1, TouchPhase::Began, {100, 300}), touch(0, TouchPhase::Ended, {800, 300})});
    // The second finger took the look over: the first one's end is ignored.
    EXPECT_NEAR(player.placement().euler_angles().y, 5.4f, 1e-3f);
    step({touch(1, TouchPhase::Ended, {100, 300})});
    const float y = player.placement().euler_angles().y;
    step();
    EXPECT_NEAR(player.placement().euler_angles().y, y, 1e-4f);
}

}  // namespace
}  // namespace he

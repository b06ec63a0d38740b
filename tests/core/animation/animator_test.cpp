/*
 * Runs an animator on a small door object and checks its states, poses, transitions and events.
 * The controllers are written as JSON in the tests and go through the real parser. A clip's events
 * call operations of a script on the same object, and that script writes the calls to a shared
 * list. Entering a state and moving its clock are separate: the first step after a switch poses
 * time 0, and later steps add their length, so many tests spend one frame before they count time.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/animation/animation_service.h"
#include "core/animation/animator.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"
#include "support/list_field_reader.h"

namespace he {
namespace {

// Filled by the probe's operations. The fixture empties it, since it outlives a test.
std::vector<std::string> calls;

// Receives animation events and writes them down.
class AnimEventProbe : public SceneScript {
public:
    // Clips name the script class and the operation as text, so the names given here must match
    // those in the JSON.
    static void describe(ClassBuilder<AnimEventProbe>& c) {
        c.operation("Knock", &AnimEventProbe::Knock);
        c.operation("Creak", &AnimEventProbe::Creak);
        c.operation("SlamShut", &AnimEventProbe::SlamShut);
    }

private:
    void Knock() { calls.push_back("Knock"); }
    void Creak() { calls.push_back("Creak"); }
    void SlamShut() {
        calls.push_back("SlamShut");
        // Switches state from inside an event, while the animator is still working through the old
        // clip.
        object().get_part<Animator>()->play("Closed");
    }
};
HE_REGISTER_SCRIPT(AnimEventProbe);

AnimatorController controller_from(const char* text) {
    AnimatorController c;
    testing::ListReader problems;
    bool ok = parse_animator_controller(nlohmann::json::parse(text), c, problems);
    // An expectation and not an assertion, because a function that returns a value cannot use the
    // latter. On bad JSON the test is marked failed and goes on with an empty controller.
    EXPECT_TRUE(ok) << problems.first();
    return c;
}

// A door with a hinged leaf and a lamp on the leaf.
constexpr const char* kDoor = R"({
  "parameters": {"Open": false, "Alarm": false},
  "default": "Closed",
  "states": [
    {"name": "Closed", "loop": true, "length": 1,
     "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]]]}]},
    {"name": "Opening", "length": 1,
     "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [0, 0, 10]]]},
                {"path": "Leaf", "property": "rotation", "keys": [[0, [0, 0, 0]], [1, [0, 90, 0]]]},
                {"path": "Leaf", "property": "scale", "keys": [[0, [1, 1, 1]], [1, [3, 1, 1]]]},
                {"path": "Leaf/Lamp", "property": "active", "keys": [[0, false], [0.5, true]]}]},
    {"name": "Swing", "loop": true, "length": 1,
     "tracks": [{"property": "position", "keys": [[0, [0, 0, 0]], [1, [1, 0, 0]]]}],
     "events": [{"time": 0, "script": "AnimEventProbe", "operation": "Knock"},
                {"time": 0.5, "script": "AnimEventProbe", "operation": "Creak"}]},
    {"name": "Alarm", "loop": true, "length": 2},
    {"name": "Settle", "length": 0.5}
  ],
  "transitions": [
    {"from": "*", "to": "Alarm", "when": {"Alarm": true}},
    {"from": "Closed", "to": "Opening", "when": {"Open": true}},
    {"from": "Opening", "to": "Settle", "atEnd": true},
    {"from": "Settle", "to": "Closed", "when": {"Open": false}}
  ]
})";

// The door holds the animator and the probe, the leaf is its child and the lamp is the leaf's
// child, matching the track paths in kDoor. The controller is set last, when the objects and the
// script it names exist.
class AnimatorTest : public testing::HostTest {
protected:
    AnimatorTest() {
        calls.clear();
        make("Lamp", &leaf);
        probe = &door.add_part<AnimEventProbe>();
        anim.set_controller(controller_from(kDoor));
    }
    Vec3 pos() { return door.placement().local_position(); }
    SceneObject& lamp() { return *leaf.child("Lamp"); }
    size_t warnings() { return host.log().count(LogLevel::Warning); }

    // Members are initialised in the order written: the leaf needs the door as its parent, and the
    // animator needs the door to sit on.
    SceneObject& door = make("Door");
    SceneObject& leaf = make("Leaf", &door);
    Animator& anim = door.add_part<Animator>();
    AnimEventProbe* probe = nullptr;
};

TEST_F(AnimatorTest, StartsInTheDefaultStateAndPlayRestartsFromTheStart) {
    EXPECT_EQ(anim.current_state(), "Closed");
    anim.play("Opening");
    EXPECT_EQ(anim.current_state(), "Opening");  // switched at once, before any step
    frames(1, 0.25f);
    EXPECT_EQ(pos(), Vec3(0, 0, 0));  // the first step poses the very start
    // Two steps of 0.25 s after the one at time 0 give 0.5 s, half of the way from 0 to 10.
    frames(2, 0.25f);
    EXPECT_NEAR(pos().z, 5.0f, 1e-4f);
    anim.play("Opening");  // the same state again starts over
    frames(1, 0.25f);
    EXPECT_EQ(pos(), Vec3(0, 0, 0));
    EXPECT_EQ(anim.state_time(), 0.0);
}

TEST_F(AnimatorTest, LoopingWrapsAndOneShotHoldsItsLastPose) {
    anim.play("Swing");
    frames(1, 0.25f);  // time 0
    struct Case {
        float expected_x;
    };
    // The fourth step reaches 1.0 s, the clip's length, and wraps to 0. The fifth is at 0.25
    // again.
    for (Case c : {Case{0.25f}, Case{0.5f}, Case{0.75f}, Case{0.0f}, Case{0.25f}}) {
        frames(1, 0.25f);
        EXPECT_NEAR(pos().x, c.expected_x, 1e-4f) << "after " << anim.state_time() << " s";
    }
    anim.play("Opening");
    frames(1, 0.25f);
    anim.advance(0.9f);
    // The clock would be at 1.8 s in a clip of 1 s. The pose stays at the last key, and the at-end
    // transition to Settle is left for a later step, so Opening is still current.
    anim.advance(0.9f);  // past the end: held there
    EXPECT_EQ(anim.current_state(), "Opening");
    EXPECT_NEAR(pos().z, 10.0f, 1e-4f);
}

TEST_F(AnimatorTest, BoolParametersDriveTransitions) {
    frames(2);
    anim.set_bool("Open", true);
    EXPECT_TRUE(anim.get_bool("Open"));
    frames(1);
    EXPECT_EQ(anim.current_state(), "Opening");

    // Longer than the 1 s of Opening, so its at-end transition has been taken.
    run_for(1.1f);
    EXPECT_EQ(anim.current_state(), "Settle");
    // Settle lasts 0.5 s and its transition has a condition but no at-end flag, so running out
    // does not leave it.
    run_for(1.0f);
    EXPECT_EQ(anim.current_state(), "Settle");  // held while Open stays true
    anim.set_bool("Open", false);
    frames(1);
    EXPECT_EQ(anim.current_state(), "Closed");

    // From any state, and once there it keeps playing rather than restarting every step.
    anim.set_bool("Alarm", true);
    frames(1);
    EXPECT_EQ(anim.current_state(), "Alarm");
    frames(10, 0.1f);
    EXPECT_EQ(anim.current_state(), "Alarm");
    // The transition from any state still matches here. Entering again on each step would keep
    // this time near 0 instead of 10 * 0.1 = 1.0.
    EXPECT_NEAR(anim.state_time(), 1.0, 1e-5);
}

TEST_F(AnimatorTest, AtEndTransitionWaitsForAWholePass) {
    anim.set_bool("Open", true);
    frames(1, 0.25f);  // into Opening at time 0
    // At 0.75 s the clip is still playing. The next frame reaches 1.0 s, and the one after it
    // takes the transition.
    frames(3, 0.25f);
    EXPECT_EQ(anim.current_state(), "Opening");
    frames(1, 0.25f);  // the clock reaches the length of the clip
    frames(1, 0.25f);
    EXPECT_EQ(anim.current_state(), "Settle");
}

TEST_F(AnimatorTest, ChildrenKeyframesAndTheActiveFlag) {
    SceneObject& lamp_object = lamp();
    anim.play("Opening");
    frames(1, 0.25f);  // time 0: the lamp is switched off by its first key
    EXPECT_FALSE(lamp_object.active_self());
    frames(1, 0.25f);
    EXPECT_FALSE(lamp_object.active_self());
    // The lamp's second key is at 0.5 s. An active track switches at its keys and has no value in
    // between, so at 0.25 s the lamp was still off.
    frames(1, 0.25f);  // 0.5 s
    EXPECT_TRUE(lamp_object.active_self());
    Quat expected = quat_from_euler(Vec3(0, 45, 0));
    // Halfway between 0 and 90 degrees. A quaternion and its negative are the same rotation, hence
    // the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(leaf.placement().local_rotation(), expected)), 1.0f, 1e-5f);
    EXPECT_NEAR(leaf.placement().local_scale().x, 2.0f, 1e-5f);
    EXPECT_EQ(door.placement().local_position(), Vec3(0, 0, 5));
}

TEST_F(AnimatorTest, EventsFireOncePerPassInOrder) {
    anim.play("Swing");
    frames(1, 0.1f);  // enters at time 0: the event at 0 fires
    EXPECT_EQ(calls, (std::vector<std::string>{"Knock"}));
    // Creak falls at 0.5, 1.5 and 2.5 s and Knock at each wrap, 1 and 2 s. With the first Knock
    // that makes six calls.
    frames(25, 0.1f);  // to 2.5 s
    EXPECT_EQ(calls, (std::vector<std::string>{"Knock", "Creak", "Knock", "Creak", "Knock", "Creak"}));

    // A step longer than several passes still calls each event once per pass.
    calls.clear();
    anim.play("Swing");
    frames(1, 0.1f);
    // Drops the Knock from entering at time 0, so that only the long step is counted.
    calls.clear();
    // The start of the step is left out and its end counts, so an event on the border between two
    // steps is called by one of them and not by both.
    anim.advance(3.0f);  // (0, 3]: 0.5, 1, 1.5, 2, 2.5, 3
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls.front(), "Creak");
}

TEST_F(AnimatorTest, EventThatSwitchesStateEndsTheOldPass) {
    // No default is written, so the first state, Open, is the one that starts.
    AnimatorController c = controller_from(R"({
      "states": [
        {"name": "Open", "length": 1, "events": [
          {"time": 0.2, "script": "AnimEventProbe", "operation": "SlamShut"},
          {"time": 0.4, "script": "AnimEventProbe", "operation": "Creak"}]},
        {"name": "Closed", "length": 1}]})");
    anim.set_controller(c);
    frames(1, 0.1f);
    // The step covers both events. SlamShut at 0.2 s moves to Closed, so Creak at 0.4 s belongs to
    // a pass that has ended and must not be called.
    anim.advance(1.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"SlamShut"}));
    EXPECT_EQ(anim.current_state(), "Closed");
}

TEST_F(AnimatorTest, UnknownNamesDoNothingAndWarnOnceEach) {
    anim.play("Swing");
    frames(1);
    size_t before = warnings();
    anim.set_bool("Walking", true);
    anim.set_bool("Walking", false);
    EXPECT_FALSE(anim.get_bool("Walking"));
    anim.play("Dance");
    anim.play("Dance");
    EXPECT_EQ(anim.current_state(), "Swing");
    // One warning for Walking, although it was set twice and read once, and one for Dance,
    // although it was played twice.
    EXPECT_EQ(warnings(), before + 2);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "'Dance'"));

    // A track on a missing child and an event whose script or operation is missing: one warning each.
    anim.set_controller(controller_from(R"({
      "states": [{"name": "S", "loop": true, "length": 0.5,
        "tracks": [{"path": "Nowhere", "property": "position", "keys": [[0, [1, 1, 1]]]}],
        "events": [{"time": 0.1, "script": "AnimEventProbe", "operation": "Vanish"},
                   {"time": 0.2, "script": "NoSuchScript", "operation": "Knock"}]}]})"));
    before = warnings();
    // 6 s of a 0.5 s loop is about a dozen passes, so a warning given on each pass would go far
    // beyond three.
    frames(60, 0.1f);
    EXPECT_EQ(warnings(), before + 3);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(AnimatorTest, TimeScaleZeroAndAnInactiveObjectHoldTheClip) {
    anim.play("Swing");
    // The first frame enters at time 0 and two more bring the clock to 0.2 s.
    frames(3, 0.1f);
    const double held = anim.state_time();
    host.time().set_time_scale(0.0f);
    frames(10, 0.1f);
    EXPECT_EQ(anim.state_time(), held);
    host.time().set_time_scale(1.0f);

    door.set_active(false);
    frames(10, 0.1f);
    EXPECT_EQ(anim.state_time(), held);
    door.set_active(true);  // carries on where it was
    frames(1, 0.1f);
    EXPECT_NEAR(anim.state_time(), held + 0.1, 1e-5);
    // Switching the object off and on must not leave the animator registered twice or drop it.
    EXPECT_EQ(host.service<Animation>()->active_count(), 1u);
}

TEST_F(AnimatorTest, TemplateCopyAnimatesOnItsOwn) {
    anim.play("Opening");
    // Takes the original to 0.5 s into Opening, so a copy that took over its state or clock would
    // show it.
    frames(3, 0.25f);
    SceneObject& copy = scene().instantiate(door);
    Animator* copied = copy.get_part<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->current_state(), "Closed");  // a copy starts over in the default state
    copied->play("Swing");
    frames(1, 0.25f);
    // Playing a state on the copy leaves the original alone, and both step in the same frame.
    EXPECT_EQ(anim.current_state(), "Opening");
    EXPECT_EQ(copied->current_state(), "Swing");
}

}  // namespace
}  // namespace he

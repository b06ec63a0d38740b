// The on-screen joysticks, driven through the UI layer's pointer routing
// with real touches: where the knob goes, what each stick reports, and the
// walker that follows one.

#include "controls/joysticks.h"

#include "core/scene_object.h"
#include "core/ui/joystick.h"
#include "core/ui/ui_rect.h"
#include "support/expect_near.h"
#include "core/ui/ui_fixture.h"

namespace he {
namespace {

// A 200 x 200 background centred on the screen, its knob anchored at its centre.
// Drags start at once, so sub-pixel moves reach the sticks.
class JoystickTest : public testing::UiTest {
protected:
    JoystickTest() { ui().set_drag_threshold(0); }

    SceneObject& stick(Vec2 pivot = Vec2(0.5f)) {
        Vec2 anchored = (pivot - Vec2(0.5f)) * 200.0f;  // the centre stays on the screen's centre
        SceneObject& bg = rect("Stick", area, anchored, {200, 200}, Vec2(0.5f), pivot);
        bg.add_part<Image>();
        rect("Knob", bg, {0, 0}, {40, 40}).add_part<Image>();
        return bg;
    }
    UIRect& knob(SceneObject& bg) { return *bg.children().front()->get_part<UIRect>(); }
    // Presses at the centre, then drags to `offset` from it.
    void drag_from_centre(Vec2 offset) {
        touch(0, TouchPhase::Began, centre());
        touch(0, TouchPhase::Moved, centre(offset));
    }

    SceneObject& area = rect("Area", canvas_object, {0, 0}, {0, 0});
};

TEST_F(JoystickTest, VirtualJoystickReportsDigitalValuesFromItsKnobsPosition) {
    SceneObject& bg = stick();
    auto& vj = bg.add_part<VirtualJoystick>();
    vj.backgroundJoystick.reset(bg.get_part<UIRect>());
    vj.handleJoystick.reset(&knob(bg));
    struct Case {
        float knob_x;  // the knob moves 0.8 of the finger's offset
        float value;
    };
    for (Case c : {Case{0.5f, -1}, Case{0.0f, 0}, Case{1.5f, 1}, Case{1.0f, -1}, Case{-0.5f, -1}, Case{-30.0f, -1}}) {
        drag_from_centre({c.knob_x / 0.8f, 0});
        EXPECT_NEAR(knob(bg).object().placement().local_position().x, c.knob_x, 1e-4f);
        EXPECT_EQ(vj.valueX, c.value) << "knob at x " << c.knob_x;
        EXPECT_EQ(vj.valueY, 0.0f) << "knob at x " << c.knob_x;
        touch(0, TouchPhase::Ended, centre({c.knob_x / 0.8f, 0}));
        EXPECT_EQ(vj.valueX, 0.0f);
        EXPECT_EQ(knob(bg).anchored_position(), Vec2(0, 0));
    }
}

TEST_F(JoystickTest, EachStickHoldsItsKnobAtItsLimit) {
    // A finger at twice the background's half width gives the knob of a finger on its edge.
    struct Case {
        const char* stick;
        Vec2 pivot;
        Vec2 finger;  // offset from the centre
        Vec2 knob;
        JoystickAxes axes = JoystickAxes::Both;
    };
    const Case cases[] = {
        {"VirtualJoystick", Vec2(0.5f), {100, 0}, {80, 0}},  // 0.4 of the background's width
        {"VirtualJoystick", Vec2(0.5f), {200, 0}, {80, 0}},
        {"VirtualJoystick", Vec2(0.5f), {0, -300}, {0, -80}},
        {"MyJoystick", {1, 0}, {60, 0}, {60, 0}},    // under the finger inside the ellipse
        {"MyJoystick", {1, 0}, {200, 0}, {100, 0}},  // on the ellipse beyond it
        {"MyJoystick", {1, 0}, {200, 200}, {70.7107f, 70.7107f}},
        {"FixedJoystick", Vec2(0.5f), {50, 0}, {50, 0}},
        {"FixedJoystick", Vec2(0.5f), {200, 0}, {100, 0}},
        {"FixedJoystick", Vec2(0.5f), {5, 0}, {0, 0}},  // inside its dead zone
        {"FixedJoystick", Vec2(0.5f), {30, 40}, {30, 0}, JoystickAxes::Horizontal},
        {"FixedJoystick", Vec2(0.5f), {300, 40}, {0, 40}, JoystickAxes::Vertical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stick) + " finger " + std::to_string(c.finger.x) + "," + std::to_string(c.finger.y));
        SceneObject& bg = stick(c.pivot);
        if (std::string(c.stick) == "VirtualJoystick") {
            auto& vj = bg.add_part<VirtualJoystick>();
            vj.backgroundJoystick.reset(bg.get_part<UIRect>());
            vj.handleJoystick.reset(&knob(bg));
        } else if (std::string(c.stick) == "MyJoystick") {
            bg.add_part<MyJoystick>();
        } else {
            auto& fj = bg.add_part<FixedJoystick>();
            fj.background.reset(bg.get_part<UIRect>());
            fj.handle.reset(&knob(bg));
            fj.deadZone = 0.1f;
            fj.axisOptions = c.axes;
        }
        touches({});  // the sticks' first frame
        drag_from_centre(c.finger);
        testing::expect_near(knob(bg).anchored_position(), c.knob, 1e-3f);
        touch(0, TouchPhase::Ended, centre(c.finger));
        EXPECT_EQ(knob(bg).anchored_position(), Vec2(0, 0));
        scene().destroy(bg);
    }
}

TEST_F(JoystickTest, VirtualJoystickLandsUnderThePressOnlyFromItsParentsOrigin) {
    SceneObject& bg = stick();
    auto& vj = bg.add_part<VirtualJoystick>();
    vj.backgroundJoystick.reset(bg.get_part<UIRect>());
    vj.handleJoystick.reset(&knob(bg));
    touch(0, TouchPhase::Began, centre({30, 20}));
    EXPECT_EQ(Vec2(bg.placement().local_position()), Vec2(30, 20));
    touch(0, TouchPhase::Ended, centre({30, 20}));
    // The press is read in its own frame but applied in its parent's.
    touch(1, TouchPhase::Began, centre({40, 20}));
    EXPECT_EQ(Vec2(bg.placement().local_position()), Vec2(10, 0));
}

TEST_F(JoystickTest, MyJoystickFallsBackToTheNamedAxesAtTheExactCentre) {
    SceneObject& bg = stick({1, 0});
    auto& stick = bg.add_part<MyJoystick>();
    InputFrame keys;
    keys.keys_down = {'d'};
    host.step(0.1f, std::move(keys));  // the stick's first frame; "Horizontal" starts towards 1
    const float horizontal = host.input().axis("Horizontal");
    ASSERT_GT(horizontal, 0.0f);
    touch(0, TouchPhase::Began, centre());  // a press alone moves the knob and sets the values
    EXPECT_EQ(knob(bg).anchored_position(), Vec2(0, 0));
    EXPECT_EQ(stick.Horizontal(), host.input().axis("Horizontal"));
    EXPECT_EQ(stick.Vertical(), 0.0f);
    touch(0, TouchPhase::Ended, centre());
    touch(1, TouchPhase::Began, centre({-50, 25}));
    EXPECT_FLOAT_EQ(stick.Horizontal(), -0.5f);
    EXPECT_FLOAT_EQ(stick.Vertical(), 0.25f);
    testing::expect_near(knob(bg).anchored_position(), Vec2(-50, 25), 1e-4f);
}

TEST_F(JoystickTest, MyPlayerWalksByTheStickAndStandsStillAtRest) {
    SceneObject& bg = stick({1, 0});
    auto& stick = bg.add_part<MyJoystick>();
    SceneObject& walker = make("Walker");
    walker.placement().set_euler_angles({0, 90, 0});  // forward is +x, right is -z
    auto& player = walker.add_part<MyPlayer>();
    player.speed = 2;
    player.joystick.reset(&stick);
    frames(30);  // half a second at rest
    EXPECT_EQ(walker.placement().position(), Vec3(0, 0, 0));
    touch(0, TouchPhase::Began, centre({50, 100}));  // half right, full up
    const Vec3 before = walker.placement().position();
    for (int i = 0; i < 6; ++i) touch(0, TouchPhase::Stationary, centre({50, 100}));
    // Each physics step: forward by 2 * 0.02 * 0.894, then right by 2 * 0.02 * 0.447.
    const Vec3 moved = walker.placement().position() - before;
    EXPECT_GT(moved.x, 0.0f);
    EXPECT_LT(moved.z, 0.0f);
    EXPECT_NEAR(moved.x / -moved.z, 2.0f, 1e-3f);
}

}  // namespace
}  // namespace he

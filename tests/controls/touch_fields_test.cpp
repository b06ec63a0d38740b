// Touch fields, the hold button, the touchpad and the look pad: which
// pointer a field follows, what the touchpad counts, and what the pad's
// drag flag changes.

#include "controls/touch_fields.h"

#include "core/hook_dispatch.h"
#include "core/scene_object.h"
#include "core/ui/ui_rect.h"
#include "support/expect_near.h"
#include "core/ui/ui_fixture.h"

namespace he {
namespace {

class TouchFieldTest : public testing::UiTest {
protected:
    TouchFieldTest() {
        field_object.add_part<Image>();
        touches({});  // the first frame
    }
    // One frame with these touches and the back end's mouse at `mouse`.
    void frame(std::vector<Touch> list, Vec2 mouse = {0, 0}) {
        InputFrame f;
        f.touches = std::move(list);
        f.mouse_position = mouse;
        host.step(1.0f / 60.0f, std::move(f));
    }
    static Touch at(int id, TouchPhase phase, Vec2 p) { return Touch{id, phase, p, Vec2(0.0f)}; }

    // The left half of the screen.
    SceneObject& field_object = rect("Field", canvas_object, {-320, 0}, {640, 720});
    FixedTouchField& field = field_object.add_part<FixedTouchField>();
};

TEST_F(TouchFieldTest, TheFieldReadsTheTouchAtTheListIndexOfItsPointerId) {
    // Finger 1 presses the field while finger 5 is down elsewhere: index 1 is finger 1 here.
    frame({at(5, TouchPhase::Began, {900, 100})});
    frame({at(1, TouchPhase::Began, {100, 100}), at(5, TouchPhase::Stationary, {900, 100})});
    ASSERT_TRUE(field.Pressed);
    // Its frame tick came after the press: list index 1 is finger 5, so it measured finger 5.
    EXPECT_EQ(field.TouchDist, Vec2(800, 0));
    EXPECT_EQ(field.PointerOld, Vec2(900, 100));
    frame({at(1, TouchPhase::Stationary, {100, 100}), at(5, TouchPhase::Moved, {950, 130})});
    EXPECT_EQ(field.TouchDist, Vec2(50, 30));
    EXPECT_EQ(field.PointerOld, Vec2(950, 130));
    // With one finger left, index 1 is past the list: the mouse pointer counts,
    // and the back end's mouse moved, so it is the pointer.
    frame({at(1, TouchPhase::Moved, {120, 100})}, {400, 300});
    EXPECT_EQ(field.TouchDist, Vec2(400 - 950, 300 - 130));
    frame({at(1, TouchPhase::Ended, {120, 100})}, {400, 300});
    frame({});
    EXPECT_FALSE(field.Pressed);
    EXPECT_EQ(field.TouchDist, Vec2(0, 0));  // zero every frame after the release
    frame({});
    EXPECT_EQ(field.TouchDist, Vec2(0, 0));
    EXPECT_EQ(field.PointerOld, Vec2(400, 300));  // kept until the next press
}

TEST_F(TouchFieldTest, AFieldPressedWithTheMouseFollowsTheMouseFromThePress) {
    mouse({200, 200}, true, false);
    ASSERT_TRUE(field.Pressed);
    // Its first movement after the press is measured from the press position.
    mouse({230, 190}, false, false);
    EXPECT_EQ(field.TouchDist, Vec2(30, -10));
    mouse({230, 190}, false, false);
    EXPECT_EQ(field.TouchDist, Vec2(0, 0));
    mouse({230, 190}, false, true);
    EXPECT_FALSE(field.Pressed);
}

TEST_F(TouchFieldTest, AFingerPlaysTheMousePointerWhileTheMouseStandsStill) {
    // The one finger down is index 0; a field pressed by pointer id 3 looks past the list.
    HookDispatch::pointer_down(field, PointerEvent{.pointer_id = 3, .position = {10, 10}});
    frame({at(0, TouchPhase::Began, {900, 60})});  // outside the field
    EXPECT_EQ(field.TouchDist, Vec2(890, 50));
    EXPECT_EQ(host.input().mouse_position(), Vec2(900, 60));
    frame({Touch{0, TouchPhase::Moved, {920, 60}, {20, 0}}});
    EXPECT_EQ(field.TouchDist, Vec2(20, 0));
    EXPECT_FLOAT_EQ(host.input().axis("Mouse X"), 2.0f);  // the finger's movement, 0.1 per pixel
}

TEST_F(TouchFieldTest, TheHoldButtonIsPressedBetweenItsPressAndRelease) {
    SceneObject& button = image("Hold", canvas_object, {400, 0}, {100, 100});
    auto& hold = button.add_part<FixedButton>();
    frame({at(2, TouchPhase::Began, {1040, 360})});
    EXPECT_TRUE(hold.Pressed);
    frame({at(2, TouchPhase::Moved, {1200, 600})});  // slid off, still held
    EXPECT_TRUE(hold.Pressed);
    frame({at(2, TouchPhase::Ended, {1200, 600})});
    EXPECT_FALSE(hold.Pressed);
}

class TouchpadTest : public testing::UiTest {
protected:
    TouchpadTest() { mouse({100, 100}, false, false); }  // the first frame
    SceneObject& statue = make("Statue");
    MyRotationTouchpad& pad = make("Pad").add_part<MyRotationTouchpad>();
    bool set_rotatable = (pad.Rotatable.reset(&statue.placement()), pad.RotationSpeed = 2, true);
};

TEST_F(TouchpadTest, TurnsOnlyByMovementMadeWhileSwitchedOn) {
    mouse({160, 100}, false, false);  // while off: nothing
    EXPECT_NEAR(statue.placement().euler_angles().y, 0.0f, 1e-4f);
    mouse({300, 100}, false, false);
    pad.ActivateTouchpad();  // measures from here, not from the first frame
    mouse({310, 140}, false, false);
    EXPECT_NEAR(statue.placement().euler_angles().y, 20.0f, 1e-3f);  // 10 px right at 2 degrees per pixel
    EXPECT_NEAR(statue.placement().euler_angles().x, 0.0f, 1e-4f);   // vertical movement is not applied
    pad.DeactivateTouchpad();
    mouse({400, 140}, false, false);
    pad.ActivateTouchpad();
    mouse({395, 140}, false, false);
    EXPECT_NEAR(statue.placement().euler_angles().y, 10.0f, 1e-3f);
}

TEST_F(TouchpadTest, WithoutItsObjectTheMovementAddsUpUntilOneIsGiven) {
    pad.ActivateTouchpad();
    pad.Rotatable.reset();
    mouse({110, 100}, false, false);
    mouse({120, 100}, false, false);
    EXPECT_EQ(errors(), 2u);
    pad.Rotatable.reset(&statue.placement());
    mouse({125, 100}, false, false);
    EXPECT_NEAR(statue.placement().euler_angles().y, 50.0f, 1e-3f);  // 25 px since the last advance
}

class LookPadTest : public testing::UiTest {
protected:
    SceneObject& pad_object = rect("Pad", canvas_object, {320, 0}, {400, 400});
    SceneObject& handle = rect("Handle", pad_object, {0, 0}, {60, 60});
    virtuaFpslController& pad = pad_object.add_part<virtuaFpslController>();
    bool set_handle = (pad.Handle.reset(handle.get_part<UIRect>()), true);

    void mouse_moved(Vec2 delta) {
        InputFrame f;
        f.mouse_delta = delta;
        host.step(1.0f / 60.0f, std::move(f));
    }
};

TEST_F(LookPadTest, OnlyADragInProgressSetsTheLookValues) {
    // The pad's centre is at (960, 360); the press lands 40 px left of it.
    HookDispatch::begin_drag(pad, PointerEvent{.position = {930, 370}, .press_position = {920, 360}});
    EXPECT_EQ(Vec2(handle.placement().local_position()), Vec2(-40, 0));
    mouse_moved({20, -10});
    HookDispatch::drag(pad, PointerEvent{.position = {935, 375}, .delta = {5, 5}, .dragging = false});
    EXPECT_EQ(Vec2(handle.placement().local_position()), Vec2(-35, 5));
    EXPECT_EQ(pad.lookHor, 0.0f);
    EXPECT_EQ(pad.lookVer, 0.0f);
    HookDispatch::drag(pad, PointerEvent{.position = {940, 375}, .delta = {5, 0}, .dragging = true});
    EXPECT_FLOAT_EQ(pad.lookHor, 2.0f);  // "Mouse X": 20 px at 0.1 per pixel
    EXPECT_FLOAT_EQ(pad.lookVer, -1.0f);
    mouse_moved({0, 0});  // a frame without a drag event keeps the values
    EXPECT_FLOAT_EQ(pad.lookHor, 2.0f);
    HookDispatch::end_drag(pad, PointerEvent{});
    EXPECT_EQ(pad.lookHor, 0.0f);
    EXPECT_EQ(Vec2(handle.placement().local_position()), Vec2(-30, 5));  // the knob stays
}

}  // namespace
}  // namespace he

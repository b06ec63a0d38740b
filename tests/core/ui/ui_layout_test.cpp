#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "core/registry.h"
#include "ui_fixture.h"
#include "support/expect_near.h"

namespace he::testing {
namespace {

constexpr float kLayoutEps = 1e-3f;

void expect_near(Vec2 got, Vec2 want) { testing::expect_near(got, want, kLayoutEps); }

using UiLayout = UiTest;

TEST_F(UiLayout, ScreenPointsMapIntoRectanglesMeasuredFromTheirPivot) {
    struct Case {
        const char* what;
        Vec2 anchor, pivot, anchored, size, screen, local;
    };
    const Case cases[] = {
        {"centred", Vec2(0.5f), Vec2(0.5f), {0, 0}, {100, 100}, {660, 350}, {20, -10}},
        {"lower-left corner, offset", {0, 0}, {0, 0}, {100, 50}, {200, 100}, {150, 75}, {50, 25}},
        {"lower-right pivot", {1, 0}, {1, 0}, {-10, 10}, {200, 100}, {1170, 20}, {-100, 10}},
        {"upper-right corner", {1, 1}, {0.5f, 0.5f}, {-100, -100}, {50, 50}, {1180, 620}, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject& o = rect(c.what, canvas_object, c.anchored, c.size, c.anchor, c.pivot);
        Vec2 local(99.0f);
        ASSERT_TRUE(o.get_part<UIRect>()->screen_to_local(c.screen, local));
        expect_near(local, c.local);
    }
}

TEST_F(UiLayout, ScaledCanvasStretchesItsReferenceResolutionOverTheScreen) {
    canvas.set_scale_mode(CanvasScaleMode::ScaleWithScreenSize);
    canvas.set_reference_resolution({640, 360});
    SceneObject& o = rect("Pad", canvas_object, {50, 0}, {100, 100});
    UIRect& r = *o.get_part<UIRect>();

    EXPECT_FLOAT_EQ(canvas.scale(), 2.0f);
    expect_near(canvas.size(), {640, 360});
    Rect2 on_screen = r.screen_rect();
    expect_near(on_screen.min, {640, 260});
    expect_near(on_screen.max, {840, 460});
    Vec2 local;
    ASSERT_TRUE(r.screen_to_local(centre({120, 40}), local));
    expect_near(local, {10, 20});  // 120 px is 60 canvas units right of the canvas centre, 10 past the pivot

    // A wider screen with match 0.5 blends the width and height ratios geometrically.
    canvas.set_reference_resolution({800, 600});
    canvas.set_match_width_or_height(0.5f);
    screen(1600, 600);
    EXPECT_NEAR(canvas.scale(), std::sqrt(2.0f), kLayoutEps);

    canvas.set_scale_mode(CanvasScaleMode::ConstantPixelSize);
    canvas.set_scale_factor(0.5f);
    expect_near(canvas.size(), {3200, 1200});
}

TEST_F(UiLayout, CanvasIsPutOverTheScreenWhereverTheSceneLeftIt) {
    canvas_object.placement().set_position({1000, -40, 7});
    canvas_object.placement().set_local_euler_angles({0, 0, 30});
    SceneObject& o = rect("Corner", canvas_object, {0, 0}, {100, 100}, {0, 0}, {0, 0});
    frames(1);
    expect_near(Vec2(o.placement().position()), {0, 0});
    Vec2 local;
    ASSERT_TRUE(o.get_part<UIRect>()->screen_to_local({10, 20}, local));
    expect_near(local, {10, 20});

    // A resized screen re-lays the canvas out at the next frame.
    screen(800, 600);
    expect_near(Vec2(canvas_object.placement().position()), {400, 300});
    expect_near(o.get_part<UIRect>()->screen_rect().max, {100, 100});
}

TEST_F(UiLayout, NestedOffsetsRotationsAndScalesCarryIntoTheConversion) {
    SceneObject& panel = rect("Panel", canvas_object, {200, 100}, {300, 200});
    panel.placement().set_local_euler_angles({0, 0, 90});
    panel.placement().set_local_scale({2, 2, 1});
    SceneObject& knob = rect("Knob", panel, {10, 0}, {20, 20}, {1, 0.5f});  // anchored on the panel's right edge
    UIRect& r = *knob.get_part<UIRect>();

    // The knob's pivot is 160 panel units along the panel's x axis, which points up the screen, doubled.
    Vec2 pivot_on_screen = centre({200, 100 + 320});
    expect_near(Vec2(knob.placement().position()), pivot_on_screen);
    Vec2 local;
    ASSERT_TRUE(r.screen_to_local(pivot_on_screen + Vec2(-6, 8), local));
    expect_near(local, {4, 3});
    EXPECT_TRUE(r.contains_screen_point(pivot_on_screen + Vec2(-6, 8)));
    EXPECT_FALSE(r.contains_screen_point(pivot_on_screen + Vec2(0, 30)));

    // Turned edge-on to the screen there is no answer, and `local` is left alone.
    panel.placement().set_local_euler_angles({0, 90, 0});
    Vec2 untouched(-1.0f);
    EXPECT_FALSE(r.screen_to_local(pivot_on_screen, untouched));
    expect_near(untouched, Vec2(-1.0f));
    // Squashed flat, neither.
    panel.placement().set_local_euler_angles({0, 0, 0});
    panel.placement().set_local_scale({0, 1, 1});
    EXPECT_FALSE(r.screen_to_local(pivot_on_screen, untouched));
}

TEST_F(UiLayout, AnchoredPositionAndPlacementMoveTogether) {
    SceneObject& bg = rect("Background", canvas_object, {0, 0}, {200, 200});
    SceneObject& knob = rect("Knob", bg, {0, 0}, {40, 40});
    UIRect& r = *knob.get_part<UIRect>();

    r.set_anchored_position({30, -20});
    expect_near(Vec2(knob.placement().local_position()), {30, -20});

    // A script may move the knob through its Placement instead; the rectangle follows and keeps it.
    knob.placement().set_local_position({-5, 12, 3});
    expect_near(r.anchored_position(), {-5, 12});
    frames(1);
    expect_near(r.anchored_position(), {-5, 12});
    EXPECT_FLOAT_EQ(knob.placement().local_position().z, 3.0f);

    // Anchored to a corner, the knob rides the corner when its parent grows.
    r.set_anchor_min({1, 1});
    r.set_anchor_max({1, 1});
    expect_near(Vec2(knob.placement().local_position()), {100 - 5, 100 + 12});
    bg.get_part<UIRect>()->set_size_delta({400, 400});
    expect_near(Vec2(knob.placement().local_position()), {200 - 5, 200 + 12});
}

TEST_F(UiLayout, StretchedAnchorsSizeARectangleFromItsParent) {
    SceneObject& bg = rect("Background", canvas_object, {0, 0}, {300, 100});
    SceneObject& fill = make("Fill", &bg);
    UIRect& r = fill.add_part<UIRect>();
    r.set_anchor_min({0, 0});
    r.set_anchor_max({1, 1});
    r.set_size_delta({-20, -10});
    expect_near(r.size(), {280, 90});
    expect_near(r.screen_rect().min, centre({-140, -45}));

    // A plain object between two rectangles is a point: the anchors collapse onto it.
    SceneObject& holder = make("Holder", &canvas_object);
    SceneObject& inner = rect("Inner", holder, {5, 5}, {10, 10}, {1, 1});
    expect_near(Vec2(inner.placement().local_position()), {5, 5});
    expect_near(canvas_object.get_part<Canvas>()->size(), {1280, 720});
}

TEST_F(UiLayout, ACopyKeepsItsAnchoredPositionUnderANewParent) {
    SceneObject& left = rect("Left", canvas_object, {-300, 0}, {200, 200});
    SceneObject& right = rect("Right", canvas_object, {300, 0}, {400, 400});
    SceneObject& item = rect("Item", left, {0, 0}, {10, 10}, {0, 0});
    item.placement().set_local_position({7, 8, 0});  // moved by a script, not yet laid out: 107, 108 from Left's corner

    SceneObject& copy = scene().instantiate(item, &right);
    frames(1);
    expect_near(copy.get_part<UIRect>()->anchored_position(), {107, 108});
    expect_near(Vec2(copy.placement().local_position()), {-200 + 107, -200 + 108});
}

TEST_F(UiLayout, AStillLayoutWritesNothingAndFollowsChangesToTheHierarchy) {
    SceneObject& left = rect("Left", canvas_object, {-300, 0}, {200, 200});
    SceneObject& right = rect("Right", canvas_object, {300, 0}, {400, 400});
    SceneObject& item = rect("Item", left, {0, 0}, {10, 10}, {0, 0});
    frames(2);
    scene().take_moved();
    frames(2);
    EXPECT_TRUE(scene().moved().empty());  // nothing moved, so the layout wrote nothing

    // Laid out again from its new parent's corner, and a control added later is laid out too.
    item.placement().set_parent(&right.placement(), false);
    right.get_part<UIRect>()->set_size_delta({600, 600});
    SceneObject& late = make("Late", &canvas_object);
    UIRect& late_rect = late.add_part<UIRect>();
    late_rect.set_anchor_min({1, 1});
    late_rect.set_anchor_max({1, 1});
    screen(1920, 1080);
    expect_near(Vec2(item.placement().local_position()), {-300, -300});
    expect_near(Vec2(late.placement().local_position()), {960, 540});
    // A canvas put under another canvas stops laying out on its own.
    SceneObject& inner = make("Inner", &left);
    inner.add_part<Canvas>();
    EXPECT_FALSE(inner.get_part<Canvas>()->is_root());
    inner.placement().set_parent(nullptr);
    EXPECT_TRUE(inner.get_part<Canvas>()->is_root());
}

// A layout pass finding the hierarchy, the canvas and every placement as it
// left them does nothing; each kind of change must still be laid out by the
// next frame. Only placements are read here: asking a rectangle for its
// screen rectangle would lay its chain out by itself.
TEST_F(UiLayout, AfterStillFramesEachKindOfChangeIsLaidOutAtTheNextFrame) {
    SceneObject& panel = rect("Panel", canvas_object, {-100, -100}, {200, 200}, {1, 1});
    SceneObject& knob = rect("Knob", panel, {10, 10}, {20, 20}, {0, 0});
    UIRect& knob_rect = *knob.get_part<UIRect>();
    auto stored_anchored = [&] {
        for (const FieldInfo& f : knob_rect.part_class().fields())
            if (f.name == "anchoredPosition") return f.codec->write(f.address(knob_rect));
        return nlohmann::json();
    };
    struct Step {
        const char* change;
        std::function<void()> make;
        Vec2 panel_local;
    };
    const std::vector<Step> steps = {
        {"nothing", [] {}, {640 - 100, 360 - 100}},
        {"a resized screen", [&] { screen(1920, 1080); }, {960 - 100, 540 - 100}},
        {"the canvas scale", [&] { canvas.set_scale_factor(2.0f); }, {480 - 100, 270 - 100}},
        {"the panel under a plain object", [&] {
             SceneObject& holder = make("Holder", &canvas_object);
             panel.placement().set_parent(&holder.placement(), false);
         }, {-100, -100}},
        {"a script moving the knob", [&] { knob.placement().set_local_position({5, 6, 0}); }, {-100, -100}},
        {"a script moving the canvas", [&] { canvas_object.placement().set_position({1, 2, 3}); }, {-100, -100}},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.change);
        frames(2);  // still frames first
        s.make();
        frames(1);
        expect_near(Vec2(panel.placement().local_position()), s.panel_local);
        // The canvas itself stays centred on the screen, whatever moved.
        const Vec2 half_screen(static_cast<float>(host.input().screen_width()) * 0.5f, static_cast<float>(host.input().screen_height()) * 0.5f);
        expect_near(Vec2(canvas_object.placement().position()), half_screen);
    }
    // The script's move was taken over into the stored anchored position, as the state dump shows it.
    EXPECT_EQ(stored_anchored(), nlohmann::json::parse("[105.0, 106.0]"));
    expect_near(Vec2(knob.placement().local_position()), {5, 6});
}

}  // namespace
}  // namespace he::testing

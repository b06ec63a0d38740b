// The UI layer as drawn over the scene: labels' text and buttons appear
// inside their rectangles, in the looks of their states.

#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "offscreen_fixture.h"
#include "screen_tap_probe.h"

namespace he::testing {
namespace {

class UiDrawTest : public OffscreenTest {
protected:
    // Pixels of a screen rectangle (origin lower-left) within `tolerance` of `c`.
    int pixels_near(Vec2 min, Vec2 max, Color8 c, int tolerance = 40) {
        int n = 0;
        for (int y = static_cast<int>(min.y); y < static_cast<int>(max.y); ++y)
            for (int x = static_cast<int>(min.x); x < static_cast<int>(max.x); ++x)
                n += near(at(static_cast<float>(x), static_cast<float>(y)), c, tolerance);
        return n;
    }
    Color8 expected_over_sky(ColorF c) {
        ColorF s = offscreen->renderer().settings().clear_color;
        return to_color8({c.r * c.a + s.r * (1 - c.a), c.g * c.a + s.g * (1 - c.a), c.b * c.a + s.b * (1 - c.a), 1});
    }
};

TEST_F(UiDrawTest, LabelAndButtonAreVisibleAtTheirRectangles) {
    load("menu.json");
    frames(1);
    draw();
    const Color8 button = to_color8({0.35f, 0.08f, 0.06f, 1});
    // The start button fills 490..790 x 215..305; its left end holds no text.
    EXPECT_TRUE(near(at(500, 260), button)) << at(500, 260);
    EXPECT_TRUE(near(at(780, 220), button)) << at(780, 220);
    EXPECT_TRUE(near(at(480, 260), sky())) << at(480, 260);  // just outside
    EXPECT_TRUE(near(at(640, 310), sky())) << at(640, 310);

    // "Start" in pale ink sits in the middle of the button, and nowhere outside it.
    const Color8 ink = to_color8({0.95f, 0.92f, 0.85f, 1});
    EXPECT_GT(pixels_near({560, 240}, {720, 280}, ink), 150);
    EXPECT_EQ(pixels_near({490, 215}, {540, 305}, ink), 0);

    // The red title: many glyph pixels inside its rectangle, none above it.
    const Color8 red = to_color8({0.8f, 0.05f, 0.05f, 1});
    EXPECT_GT(pixels_near({290, 510}, {990, 610}, red), 1500);
    EXPECT_EQ(pixels_near({290, 612}, {990, 700}, red), 0);
}

TEST_F(UiDrawTest, ButtonsLookPressedWhileHeldAndGreyWhenNotInteractable) {
    load("menu.json");
    UiRenderer& ui = offscreen->renderer().ui();
    const ColorF base{0.35f, 0.08f, 0.06f, 1};
    auto times = [](ColorF a, ColorF b) { return ColorF{a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; };

    // A finger held on Start: pressed look; the locked one is greyed and lets the sky through.
    InputFrame press;
    press.touches.push_back({0, TouchPhase::Began, {500, 260}, {0, 0}});
    host.step(1.0f / 60, press);
    ASSERT_TRUE(scene().find("Canvas/Start")->get_part<Button>()->pressed());
    draw();
    EXPECT_TRUE(near(at(500, 260), expected_over_sky(times(base, ui.button_looks().pressed)))) << at(500, 260);
    EXPECT_TRUE(near(at(500, 140), expected_over_sky(times(base, ui.button_looks().disabled)))) << at(500, 140);
    EXPECT_EQ(at(500, 140).a, 255);  // a see-through control leaves the picture opaque

    InputFrame lift;
    lift.touches.push_back({0, TouchPhase::Ended, {500, 260}, {0, 0}});
    host.step(1.0f / 60, lift);
    draw();
    EXPECT_TRUE(near(at(500, 260), to_color8(base))) << at(500, 260);
    EXPECT_EQ(scene().find("Probe")->get_part<ScreenTapProbe>()->taps, 1);
}

TEST_F(UiDrawTest, ScaledCanvasStretchesControlsWithTheScreen) {
    load("menu.json");
    auto* canvas = scene().find("Canvas")->get_part<Canvas>();
    canvas->set_scale_mode(CanvasScaleMode::ScaleWithScreenSize);
    canvas->set_reference_resolution({640, 360});  // the layout doubles on 1280 x 720
    frames(1);
    draw();
    const Color8 button = to_color8({0.35f, 0.08f, 0.06f, 1});
    // Start now spans 340..940 x -10..170 (its centre 200 px below the screen's).
    EXPECT_TRUE(near(at(350, 100), button)) << at(350, 100);
    EXPECT_TRUE(near(at(930, 100), button)) << at(930, 100);
    EXPECT_TRUE(near(at(330, 100), sky())) << at(330, 100);
}

}  // namespace
}  // namespace he::testing

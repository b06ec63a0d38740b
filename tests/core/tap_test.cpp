/*
 * Checks that a press reaches the tap hook of the object the camera sees at that point, unless a
 * screen control covers it.
 */
#include "core/physics/colliders.h"
#include "core/registry.h"
#include "core/render/camera.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/ui_rect.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class TapCounter : public SceneScript {
public:
    int taps = 0;
    static void describe(ClassBuilder<TapCounter>&) {}

private:
    void on_tap() override { ++taps; }
};
HE_REGISTER_SCRIPT(TapCounter);

// A camera at the origin looking along +z at a box 5 units ahead.
class Taps : public testing::HostTest {
protected:
    Taps() {
        camera.add_part<Camera>();
        target.placement().set_position({0, 0, 5});
        target.add_part<BoxCollider>();
    }
    // Press and release come in two separate frames at the same point.
    void press_at(Vec2 where) {
        InputFrame down;
        down.touches = {Touch{0, TouchPhase::Began, where, {0, 0}}};
        host.step(1.0f / 60, down);
        InputFrame up;
        up.touches = {Touch{0, TouchPhase::Ended, where, {0, 0}}};
        host.step(1.0f / 60, up);
    }
    // These initialisers run before the constructor's body, which adds parts to both objects. The
    // counter must stay below the target it is added to.
    SceneObject& camera = make("Camera");
    SceneObject& target = make("Target");
    TapCounter& counter = target.add_part<TapCounter>();
};

TEST_F(Taps, APressNoControlTakesTapsWhatTheDrawingCameraSeesThere) {
    press_at({640, 360});  // the screen's centre looks straight at the box
    EXPECT_EQ(counter.taps, 1);
    press_at({10, 10});  // a corner misses it
    EXPECT_EQ(counter.taps, 1);
}

TEST_F(Taps, AScreenControlOverThePointTakesThePress) {
    SceneObject& canvas = make("Canvas");
    canvas.add_part<Canvas>();
    SceneObject& panel = make("Panel", &canvas);
    auto& rect = panel.add_part<UIRect>();
    // Anchors at opposite corners with no extra size stretch the panel over the whole canvas, so
    // the centre press that counted in the test above lands on it.
    rect.set_anchor_min({0, 0});
    rect.set_anchor_max({1, 1});
    rect.set_size_delta({0, 0});
    panel.add_part<Image>();
    press_at({640, 360});
    EXPECT_EQ(counter.taps, 0);
}

}  // namespace
}  // namespace he

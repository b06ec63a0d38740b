// Every frame starts afresh, whatever the order the passes are drawn in:
// where the last frame drew a shape and this one draws nothing the sky shows,
// and a shadow the last frame cast is gone once what cast it is gone.

#include "core/render/camera.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "offscreen_fixture.h"
#include "platform/scene_renderer.h"

namespace he::testing {
namespace {

class FreshFrameTest : public OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        start("flashlight_shadow.json");
    }
    SceneRenderer& renderer() { return offscreen->renderer().scene(); }
    void hide(const char* name) {
        SceneObject* o = scene().find(name);
        ASSERT_NE(o, nullptr) << name;
        o->set_active(false);
    }
};

TEST_F(FreshFrameTest, WhereTheLastFrameDrewAndThisOneDoesNotTheSkyShows) {
    draw();
    ASSERT_TRUE(renderer().drew_shadows());
    ASSERT_FALSE(near(at(160, 200), sky())) << "the wall should fill the upper screen";
    for (const char* name : {"Wall", "Floor", "Post", "Figure"}) hide(name);
    draw();
    int stale = 0;
    for (const Color8& c : pixels.data) stale += !near(c, sky(), 0);
    EXPECT_EQ(stale, 0) << "pixels the empty frame left from the last one";
}

TEST_F(FreshFrameTest, AShadowGoesWithWhatCastIt) {
    // Where the post's shadow falls on the back wall, left of the post as the lamp is right of the eye.
    const Vec3 s = scene().find("Eye")->get_part<Camera>()->world_to_screen_point({-0.45f, 1.2f, 1.9f}, 320, 240);
    hide("Post");
    renderer().set_shadows_enabled(false);
    draw();
    const int open = brightness(at(s.x, s.y));
    renderer().set_shadows_enabled(true);
    scene().find("Post")->set_active(true);
    draw();
    ASSERT_LT(brightness(at(s.x, s.y)), open - 20) << "the post's shadow should fall there";
    hide("Post");
    draw();
    EXPECT_NEAR(brightness(at(s.x, s.y)), open, 2);
}

}  // namespace
}  // namespace he::testing

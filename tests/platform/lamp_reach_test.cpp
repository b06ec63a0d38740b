// A lamp lights what its range and cone reach exactly as before, and what
// lies beyond them not at all: the renderer leaves it out of their programs.

#include <string>

#include "core/render/camera.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "offscreen_fixture.h"

namespace he {
namespace {

class LampReachTest : public testing::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        start("lamp_reach.json");
    }
    int brightness_at(Vec3 world) {
        const Vec3 s = scene().find("Eye")->get_part<Camera>()->world_to_screen_point(world, pixels.width, pixels.height);
        return testing::brightness(at(s.x, s.y));
    }
};

TEST_F(LampReachTest, WhatALampReachesChangesWithItAndWhatItDoesNotStaysTheSame) {
    struct Case {
        const char* lamp;
        Vec3 reached;  // a point on the wall in its light
        Vec3 beyond;   // a point it cannot reach
    } cases[] = {
        // The wall's right end is within the lamp's range, its middle is far from it.
        {"Lamp", {3.4f, 1.0f, -0.1f}, {-4.0f, 1.0f, -1.3f}},
        // The spot's pool on the wall; the box to the left is outside its cone.
        {"Torch", {-0.4f, 1.2f, -0.1f}, {-4.0f, 1.0f, -1.3f}},
        {"Torch", {-0.4f, 1.2f, -0.1f}, {4.2f, 1.0f, -0.1f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lamp);
        SceneObject& lamp = *scene().find(c.lamp);
        lamp.set_active(true);
        draw();
        const int lit_reached = brightness_at(c.reached), lit_beyond = brightness_at(c.beyond);
        lamp.set_active(false);
        draw();
        EXPECT_GT(lit_reached, brightness_at(c.reached) + 20) << "the lamp does not light what it reaches";
        EXPECT_EQ(lit_beyond, brightness_at(c.beyond)) << "the lamp lights what lies beyond its reach";
        lamp.set_active(true);
    }
}

}  // namespace
}  // namespace he

// How the game looks: the flashlight's shadows, see-through figures without
// stripes or a grey fill when walked into, and the game's rooms dark but
// readable at the points the story sends the player to.

#include <cmath>
#include <string>
#include <vector>

#include "core/render/camera.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "offscreen_fixture.h"
#include "platform/scene_renderer.h"

namespace he {
namespace {

class LookTest : public testing::OffscreenTest {
protected:
    void size(int w, int h) {
        InputFrame f;
        f.screen_width = w;
        f.screen_height = h;
        host.step(1.0f / 60.0f, std::move(f));
    }
    SceneObject& object(const std::string& path) {
        SceneObject* o = scene().find(path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    // The pixel where a world point is seen.
    Color8 seen(Vec3 world) {
        const Vec3 s = object("Eye").get_part<Camera>()->world_to_screen_point(world, pixels.width, pixels.height);
        return at(s.x, s.y);
    }
    double mean_brightness() const {
        double sum = 0;
        for (const Color8& c : pixels.data) sum += (c.r + c.g + c.b) / 3.0;
        return sum / static_cast<double>(pixels.data.size());
    }
};

TEST_F(LookTest, TheFlashlightsPostCastsAShadowBesideItAndNothingGetsBrighter) {
    load("flashlight_shadow.json");
    size(320, 240);
    offscreen->renderer().scene().set_shadows_enabled(false);
    draw();
    const Pixels unshadowed = pixels;
    offscreen->renderer().scene().set_shadows_enabled(true);
    draw();
    EXPECT_TRUE(offscreen->renderer().scene().drew_shadows());
    int darker = 0, brighter = 0;
    for (size_t i = 0; i < pixels.data.size(); ++i) {
        const int d = testing::brightness(pixels.data[i]) - testing::brightness(unshadowed.data[i]);
        darker += d < -20;
        brighter += d > 2;
    }
    EXPECT_GT(darker, 500) << "no shadow to speak of";
    EXPECT_EQ(brighter, 0);
    // The lamp is right of the eye: the post's shadow falls on the wall to its left, not to its right.
    EXPECT_LT(testing::brightness(seen({-0.45f, 1.2f, 1.9f})), testing::brightness(seen({0.45f, 1.2f, 1.9f})) - 20);
    // The lit post itself is not in its own shadow.
    EXPECT_GT(testing::brightness(seen({0.0f, 1.0f, -1.2f})), 40);
}

TEST_F(LookTest, ASeeThroughFigureIsSmoothTopToBottomAndFadesWhenTheEyeWalksIntoIt) {
    load("flashlight_shadow.json");
    size(320, 240);
    draw();
    // Down the middle of the figure: one surface blended once, so neighbouring rows differ a little.
    int worst = 0;
    for (float y = 0.4f; y < 1.6f; y += 0.02f) {
        const int a = testing::brightness(seen({-1.6f, y, -0.4f}));
        const int b = testing::brightness(seen({-1.6f, y + 0.02f, -0.4f}));
        worst = std::max(worst, std::abs(a - b));
    }
    EXPECT_LE(worst, 6) << "the see-through figure is striped";

    // Inside the figure the view is the room, not a grey veil.
    object("Figure").placement().set_position({0, 1.5f, -4});
    draw();
    const Color8 inside = at(160, 120);
    object("Figure").set_active(false);
    draw();
    EXPECT_TRUE(testing::near(inside, at(160, 120), 3)) << inside << " against " << at(160, 120);
}

TEST_F(LookTest, TheGamesRoomsAreDarkButReadableAtTheStorysPlaces) {
    Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
    ASSERT_TRUE(p.empty()) << p.format();
    size(320, 180);
    for (int i = 0; i < 60; ++i) size(320, 180);  // the first objective is up
    SceneObject& player = object("Player");
    std::vector<std::pair<std::string, Vec3>> places{{"spawn", player.placement().position()}};
    for (const char* scare : {"Scares/HallScare", "Scares/KitchenScare", "Scares/StairScare", "Scares/PantryScare"})
        if (SceneObject* o = scene().find(scare)) places.emplace_back(scare, o->placement().position());
    for (const auto& place : places) {
        SCOPED_TRACE(place.first);
        for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
            SCOPED_TRACE(turn);
            player.placement().set_position(place.second);
            player.placement().set_local_euler_angles({0, turn, 0});
            size(320, 180);
            draw();
            const double mean = mean_brightness();
            EXPECT_GE(mean, 25.0);
            EXPECT_LE(mean, 90.0);
        }
    }
}

}  // namespace
}  // namespace he

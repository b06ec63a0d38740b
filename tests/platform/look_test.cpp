// How the game looks: the flashlight's shadows, see-through figures without
// stripes or a grey fill when walked into, the game's rooms dark but
// readable at the points the story sends the player to, a wall at arm's
// length lit without burning out, and each scare's figure standing out from
// what is behind it.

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
    void load_game() {
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        ASSERT_TRUE(p.empty()) << p.format();
        for (int i = 0; i < 60; ++i) size(320, 180);  // the first objective is up
    }
    // Stands the player at `feet` (its body's origin) and turns its eye on `target`;
    // the controller's next frame would put its own pitch back, so this is the last word before a draw.
    void look_from(Vec3 body, Vec3 target) {
        SceneObject& player = object("Player");
        const Vec3 to = target - (body + Vec3(0, 0.6f, 0));
        player.placement().set_position(body);
        player.placement().set_local_euler_angles({0, glm::degrees(std::atan2(to.x, to.z)), 0});
        size(320, 180);
        player.placement().set_position(body);
        const float pitch = -glm::degrees(std::atan2(to.y, glm::length(Vec2(to.x, to.z))));
        object("Player/Camera").placement().set_local_euler_angles({pitch, 0, 0});
        draw();
    }
    // Mean brightness of the pixels where the world points are seen (those on the screen).
    double mean_seen(const std::vector<Vec3>& points) {
        const Camera& eye = *object("Player/Camera").get_part<Camera>();
        double sum = 0;
        int n = 0;
        for (Vec3 p : points) {
            const Vec3 s = eye.world_to_screen_point(p, pixels.width, pixels.height);
            if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x >= pixels.width || s.y >= pixels.height) continue;
            // The crosshair's dot in the middle of the screen is the HUD's, not the world's.
            if (std::abs(s.x - pixels.width / 2.0f) < 4 && std::abs(s.y - pixels.height / 2.0f) < 4) continue;
            sum += testing::brightness(at(s.x, s.y));
            ++n;
        }
        return n ? sum / n : -1.0;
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
            EXPECT_TRUE(offscreen->renderer().scene().drew_shadows()) << "the flashlight casts no shadows";
            const double mean = mean_brightness();
            EXPECT_GE(mean, 25.0);
            EXPECT_LE(mean, 90.0);
        }
    }
}

}  // namespace
}  // namespace he

namespace he {
namespace {

TEST_F(LookTest, AWallAtArmsLengthInTheFlashlightIsBrightWithoutBurningOut) {
    load_game();
    // The lamp is held low and right of the eye, so its spot's middle is there on what it lights.
    const auto spot = [](Vec3 middle, Vec3 across) {
        std::vector<Vec3> points;
        for (float dy : {-0.1f, 0.0f, 0.1f})
            for (float d : {-0.1f, 0.0f, 0.1f}) points.push_back(middle + Vec3(0, dy, 0) + across * d);
        return points;
    };
    // The garage's plasma panel, the palest thing in the court, from 0.65 m.
    look_from({-44.6f, 1.18f, 8.6f}, {-45.3f, 1.6f, 8.6f});
    int white = 0;
    for (const Color8& c : pixels.data) white += c.r >= 250 && c.g >= 250 && c.b >= 250;
    EXPECT_LT(white, static_cast<int>(pixels.data.size() / 100)) << "the near panel burns out to white";
    const double panel = mean_seen(spot({-45.25f, 1.58f, 8.82f}, {0, 0, 1}));
    EXPECT_GT(panel, 150.0) << "the flashlight hardly lights a panel at arm's length";
    EXPECT_LT(panel, 245.0) << "the spot on the panel is clipped flat";

    // The hall's plaster east wall at arm's length, and from across the hall.
    look_from({-26.0f, 1.18f, -2.0f}, {-25.0f, 1.6f, -2.0f});
    const double near_wall = mean_seen(spot({-25.15f, 1.58f, -2.22f}, {0, 0, 1}));
    look_from({-36.0f, 1.18f, -2.0f}, {-25.0f, 1.6f, -2.0f});
    const double far_wall = mean_seen(spot({-25.15f, 1.58f, -2.22f}, {0, 0, 1}));
    EXPECT_LT(far_wall, near_wall * 0.6) << "a wall across the hall is lit as brightly as one at arm's length";
}

TEST_F(LookTest, EachScaresFigureStandsOutFromWhatIsBehindIt) {
    load_game();
    struct Case {
        const char* figure;
        Vec3 shown_at;  // where its scare shows it
        Vec3 body;      // where the player stands when it shows
        const char* hidden;  // what the scare takes away to show it, if anything
    } cases[] = {
        {"Apparitions/HallFigure", {-32.6f, 0.9f, 1.5f}, {-32.6f, 1.18f, -3.0f}, nullptr},
        {"Apparitions/KitchenFigure", {-6.0f, 0.9f, -19.0f}, {-10.0f, 1.18f, -16.0f}, nullptr},
        {"Apparitions/StairFigure", {11.8f, 5.28f, -13.4f}, {11.8f, 1.18f, -23.6f}, nullptr},
        {"Apparitions/PantryFigure", {-43.0f, 0.9f, -24.0f}, {-41.4f, 1.18f, -19.6f}, "Walls/PantryWall"},
        {"Apparitions/CellarFigureTwo", {-26.0f, -8.6f, 7.0f}, {-22.0f, -8.49f, 3.5f}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.figure);
        SceneObject& figure = object(c.figure);
        figure.set_active(true);
        figure.placement().set_position(c.shown_at);
        if (c.hidden) object(c.hidden).set_active(false);
        // The figure's middle, and a ring about it at one to two of its widths from its edge, seen square on.
        look_from(c.body, c.shown_at);
        const Placement& eye = object("Player/Camera").placement();
        const Vec3 scale = figure.placement().lossy_scale();
        const float half_width = 0.5f * scale.x, half_height = scale.y;
        std::vector<Vec3> inside, ring;
        for (float v = -0.6f; v <= 0.6f; v += 0.1f) {
            const Vec3 level = c.shown_at + eye.up() * (v * half_height);
            for (float u = -0.5f; u <= 0.5f; u += 0.25f) inside.push_back(level + eye.right() * (u * half_width));
            for (float u : {-3.0f, -2.0f, 2.0f, 3.0f}) ring.push_back(level + eye.right() * (u * half_width));
        }
        const double figure_mean = mean_seen(inside), behind = mean_seen(ring);
        ASSERT_GE(figure_mean, 0.0) << "the figure is off the screen";
        ASSERT_GE(behind, 0.0);
        EXPECT_GT(std::abs(figure_mean - behind), 30.0) << "figure " << figure_mean << " against " << behind << " behind it";
        figure.set_active(false);
        if (c.hidden) object(c.hidden).set_active(true);
    }
}

}  // namespace
}  // namespace he

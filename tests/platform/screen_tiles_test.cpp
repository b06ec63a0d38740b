// Big shapes drawn per run of screen tiles, each run with only the lamps that
// reach its part of the view: the runs cover the shape's tiles once each, a
// lamp is left out only where it cannot reach, and the picture is the one
// drawn with every shape whole.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/scene.h"
#include "lamp_fixture.h"
#include "offscreen_fixture.h"
#include "platform/scene_renderer.h"
#include "platform/screen_tiles.h"

namespace he {
namespace {

class ScreenTilesTest : public testing::LampTest {
protected:
    // A 640 x 480 view from 1.6 m up at z -10, looking along +z, cut into 4 x 3 tiles.
    const std::vector<TileRun>& split(const WorldBox& box) {
        const Mat4 projection = glm::perspective(glm::radians(60.0f), 640.0f / 480.0f, 0.1f, 100.0f);
        const Mat4 view = glm::lookAt(Vec3(0, 1.6f, -10), Vec3(0, 1.6f, 0), Vec3(0, 1, 0));
        choice.gather(lights, {0, 1.6f, -10}, true);
        whole = choice.reaching(box);
        tiles.begin(projection * view, 640, 480, 4, 3);
        return tiles.split(box, whole);
    }

    ShapeLights whole;
    ScreenTiles tiles;
};

// A floor 20 m wide and 40 m long under the eye, reaching behind it.
const WorldBox kFloor{{0, -0.1f, 0}, {10, 0.1f, 20}};

TEST_F(ScreenTilesTest, RunsCoverEveryTileOfTheShapeOnceAndLeaveOutOnlyLampsThatCannotReachThem) {
    // The view looks along +z, so +x lies on its left.
    Light& left = lamp(Light::Type::Point, {3, 0.5f, -5}, 2);
    Light& right = lamp(Light::Type::Point, {-3, 0.5f, -5}, 2);
    Light& far = lamp(Light::Type::Point, {0, 3, 10}, 3);
    const std::vector<TileRun> runs = split(kFloor);
    ASSERT_FALSE(runs.empty());
    std::set<std::pair<int, int>> covered;  // pixels at each tile's lower-left corner
    int with_left = 0, with_right = 0;
    for (const TileRun& run : runs) {
        for (int x = run.x; x < run.x + run.width; x += 160)
            EXPECT_TRUE(covered.insert({x, run.y}).second) << "tile at " << x << ", " << run.y << " drawn twice";
        EXPECT_EQ(run.lights.mix.count(), int(has(run.lights, left)) + has(run.lights, right) + has(run.lights, far));
        // The left lamp's pool lies on the left of the view, the right one's on the right.
        if (has(run.lights, left)) {
            EXPECT_LT(run.x, 320);
            ++with_left;
        }
        if (has(run.lights, right)) {
            EXPECT_GT(run.x + run.width, 320);
            ++with_right;
        }
        EXPECT_EQ(run.lights.mix.points, run.lights.mix.count());
    }
    // The floor reaches behind the eye, so it is drawn over every tile.
    EXPECT_EQ(covered.size(), 12u);
    EXPECT_GT(with_left, 0);
    EXPECT_GT(with_right, 0);
}

TEST_F(ScreenTilesTest, OneDrawDoesWhenNoRunWouldTakeFewerLamps) {
    struct Case {
        const char* name;
        float range;  // of a point lamp over the middle of the floor
        WorldBox box;
    } cases[] = {
        {"a lamp that reaches the whole view", 100, kFloor},
        {"no lamp reaches the shape", 1, {{0, 1.6f, 30}, {0.5f, 0.5f, 0.5f}}},
        {"a small shape in one tile", 50, {{0.5f, 2.0f, 10}, {0.2f, 0.2f, 0.2f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        lights.clear();
        lamp(Light::Type::Point, {0, 1, 5}, c.range);
        EXPECT_TRUE(split(c.box).empty());
    }
}

TEST_F(ScreenTilesTest, TheShadowCasterLeadsTheSpotsOfEveryRunThatKeepsItAndNoOtherRunIsShadowed) {
    // A short shadowed spot on the view's left, and a long one from the eye that reaches all of it.
    Light& caster = lamp(Light::Type::Spot, {3, 0.5f, -5}, 2);
    caster.shadows = true;
    Light& beam = lamp(Light::Type::Spot, {0.3f, 1.3f, -10}, 30);
    const std::vector<TileRun> runs = split(kFloor);
    ASSERT_FALSE(runs.empty());
    ASSERT_EQ(choice.caster(), &caster);
    int without = 0;
    for (const TileRun& run : runs) {
        ASSERT_TRUE(has(run.lights, beam)) << "the beam reaches the whole view";
        EXPECT_EQ(run.lights.mix.shadowed, has(run.lights, caster));
        if (has(run.lights, caster)) {
            EXPECT_EQ(run.lights.lights[0], &caster);
        }
        without += !has(run.lights, caster);
    }
    EXPECT_GT(without, 0);
}

class LightTilesPictureTest : public testing::OffscreenTest {
protected:
    SceneRenderer& renderer() { return offscreen->renderer().scene(); }
    Pixels draw_with_tiles(int columns, int rows) {
        renderer().set_light_tiles(columns, rows);
        draw();
        return pixels;
    }
};

TEST_F(LightTilesPictureTest, DrawingBigShapesPerRunOfTilesChangesNoPixel) {
    start("lamp_row.json");
    const Pixels whole = draw_with_tiles(1, 1);
    const int shapes = renderer().drawn();
    EXPECT_EQ(renderer().counts().lit.draws, shapes);
    for (auto [columns, rows] : {std::pair{4, 3}, std::pair{8, 6}}) {
        SCOPED_TRACE(std::to_string(columns) + " x " + std::to_string(rows) + " tiles");
        const Pixels tiled = draw_with_tiles(columns, rows);
        ASSERT_TRUE(renderer().drew_shadows());
        EXPECT_EQ(renderer().drawn(), shapes);
        // The corridor's boxes are drawn in several runs.
        EXPECT_GT(renderer().counts().lit.draws, shapes + 4);
        ASSERT_EQ(whole.data.size(), tiled.data.size());
        int changed = 0;
        for (size_t i = 0; i < whole.data.size(); ++i) changed += !testing::near(whole.data[i], tiled.data[i], 1);
        EXPECT_EQ(changed, 0);
    }
}

}  // namespace
}  // namespace he

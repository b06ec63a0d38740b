// The scene as drawn offscreen: a lit box lands where the camera projects
// it, the sky is the clear colour, and what the scene says not to draw is not drawn.

#include <filesystem>
#include <sstream>

#include "core/render/camera.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "runner/runner.h"
#include "offscreen_fixture.h"
#include "platform/png_file.h"
#include "support/temp_dir.h"
#include "triangle_gltf.h"

#include <fstream>

namespace he::testing {
namespace {

// Limits layer 3 to `metres`, measured along the view axis or, when spherical, straight from the camera.
void limit_layer_3(Camera& c, float metres, bool spherical) {
    std::vector<float> d(32, 0.0f);
    d[3] = metres;
    c.set_layer_cull_distances(d);
    c.layer_cull_spherical = spherical;
}

class SceneScreenshotTest : public OffscreenTest {
protected:
    // Where the box's centre lands on the screen.
    Vec2 box_on_screen() {
        Camera* cam = host.service<RenderWorld>()->drawing_camera();
        Vec3 p = cam->world_to_screen_point(scene().find("Box")->placement().position(), host.input().screen_width(),
                                            host.input().screen_height());
        return {p.x, p.y};
    }
};

TEST_F(SceneScreenshotTest, LitBoxIsWhereTheCameraSeesItAndTheSkyIsTheClearColour) {
    load("lit_box.json");
    frames(1);
    draw();
    const Vec2 box = box_on_screen();
    ASSERT_NEAR(box.x, 640.0f, 1.0f);
    const Color8 face = at(box.x, box.y);
    EXPECT_GT(brightness(face), 120) << face;  // the lit face, well above the dark ambient
    EXPECT_GT(face.r, face.g * 0.8);           // the box's own pale colour under a cool moon
    // Upper corners and the strip above the box are sky.
    for (Vec2 p : {Vec2(2, 717), Vec2(1277, 717), Vec2(box.x, 650)}) EXPECT_TRUE(near(at(p.x, p.y), sky())) << at(p.x, p.y);
    // The floor is below, not above: the picture is the right way up.
    EXPECT_FALSE(near(at(box.x, 150), sky())) << at(box.x, 150);
    // Just beside the box at its height there is sky too: the box is drawn at its size, not smeared.
    const float half_width = 720.0f / (2.0f * std::tan(glm::radians(30.0f)) * 5.5f) * 0.5f;  // half a metre at the front face
    EXPECT_TRUE(near(at(box.x + half_width * 1.6f, box.y), sky()));
    EXPECT_FALSE(near(at(box.x + half_width * 0.8f, box.y), sky()));
}

TEST_F(SceneScreenshotTest, AMeshFileIsFoundFromTheScenesOwnFolder) {
    const std::string dir = unique_temp_dir();
    std::filesystem::create_directories(dir + "scenes");
    std::filesystem::create_directories(dir + "scenes/meshes");
    std::ofstream(dir + "scenes/meshes/triangle.gltf") << triangle_gltf();
    // The triangle's corners sit at (-1, 2, 0), (0, 3, 0), (0, 2, 1): doubled, it fills the view ahead.
    std::ofstream(dir + "scenes/room.json") << R"({ "objects": [
      { "name": "Eye", "position": [-0.6, 4.6, -6], "parts": [ { "type": "Camera", "fieldOfView": 60 } ] },
      { "name": "Moon", "rotation": [0, 180, 0], "parts": [ { "type": "Light", "intensity": 1.5 } ] },
      { "name": "Shard", "scale": [2, 2, 2],
        "parts": [ { "type": "MeshRenderer", "mesh": "meshes/triangle.gltf", "material": { "color": [1, 1, 1, 1] } } ] } ] })";
    Problems p = host.load_scene_file(dir + "scenes/room.json");
    ASSERT_TRUE(p.empty()) << p.format();
    frames(1);
    draw();
    Camera* cam = host.service<RenderWorld>()->drawing_camera();
    const Vec3 centre = cam->world_to_screen_point(Vec3(-0.67f, 4.67f, 0.67f), 1280, 720);
    EXPECT_FALSE(near(at(centre.x, centre.y), sky())) << at(centre.x, centre.y);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
}

TEST_F(SceneScreenshotTest, WhatTheSceneSaysNotToDrawLeavesTheSky) {
    struct Case {
        const char* name;
        void (*change)(SceneObject& box, Camera& camera);
        bool drawn;
    };
    const Case cases[] = {
        {"as loaded", [](SceneObject&, Camera&) {}, true},
        {"renderer disabled", [](SceneObject& b, Camera&) { b.get_part<MeshRenderer>()->enabled = false; }, false},
        {"object inactive", [](SceneObject& b, Camera&) { b.set_active(false); }, false},
        {"camera disabled", [](SceneObject&, Camera& c) { c.enabled = false; }, false},
        {"beyond its layer's cull distance", [](SceneObject& b, Camera& c) { b.set_layer(3), limit_layer_3(c, 4.0f, false); }, false},
        {"another layer's cull distance", [](SceneObject& b, Camera& c) { b.set_layer(2), limit_layer_3(c, 4.0f, false); }, true},
        // Off to the side: 4 m ahead along the view axis, 4.3 m away in a straight line.
        {"near along the view axis",
         [](SceneObject& b, Camera& c) { b.placement().set_position({1.6f, 1, -1}), b.set_layer(3), limit_layer_3(c, 4.2f, false); }, true},
        {"beyond in a straight line when culling is spherical",
         [](SceneObject& b, Camera& c) { b.placement().set_position({1.6f, 1, -1}), b.set_layer(3), limit_layer_3(c, 4.2f, true); }, false},
        {"behind the far plane", [](SceneObject&, Camera& c) { c.far_clip = 4.0f; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        load("lit_box.json");
        frames(1);
        SceneObject& box = *scene().find("Box");
        Camera& camera = *scene().find("Eye")->get_part<Camera>();
        c.change(box, camera);
        frames(1);
        draw();
        const Vec3 where = camera.world_to_screen_point(box.placement().position(), 1280, 720);
        EXPECT_EQ(!near(at(where.x, where.y), sky()), c.drawn) << at(where.x, where.y);
    }
}

TEST_F(SceneScreenshotTest, ADirtyTextureIsUploadedAgainWithItsNewPixels) {
    load("lit_box.json");
    auto picture = Texture2D::create(4, 4);
    std::vector<Color8> red(16, Color8{255, 0, 0, 255});
    picture->set_pixels(red);
    picture->apply();
    auto* r = scene().find("Box")->get_part<MeshRenderer>();
    r->material()->set_texture("_MainTex", picture);
    frames(1);
    draw();
    const Vec2 where = box_on_screen();
    Color8 before = at(where.x, where.y);
    EXPECT_GT(before.r, 3 * before.g) << before;
    EXPECT_FALSE(picture->dirty());

    std::vector<Color8> green(16, Color8{0, 255, 0, 255});
    picture->set_pixels(green);
    picture->apply();
    EXPECT_TRUE(picture->dirty());
    frames(1);
    draw();
    Color8 after = at(where.x, where.y);
    EXPECT_GT(after.g, 3 * after.r) << after;
    EXPECT_FALSE(picture->dirty());
}

TEST_F(SceneScreenshotTest, DebugLinesAreDrawnOnlyWhenTurnedOn) {
    load("lit_box.json");
    DebugLines& lines = host.service<RenderWorld>()->debug_lines();
    auto sky_point = [&] { return Vec2(640, 650); };
    // A vertical red line through the sky above the box, 3 m up at the box's distance.
    auto add = [&] { lines.line({0, 2.5f, 0}, {0, 3.5f, 0}, {1, 0, 0, 1}, 1.0f); };
    add();  // off: not even kept
    frames(1);
    draw();
    EXPECT_TRUE(near(at(sky_point().x, sky_point().y), sky()));

    lines.set_enabled(true);
    add();
    draw();
    // The line is one pixel wide: look for red in a few pixels around the column.
    bool red = false;
    for (int dx = -2; dx <= 2; ++dx) red = red || at(640.0f + static_cast<float>(dx), 600).r > 200;
    EXPECT_TRUE(red);
}

TEST_F(SceneScreenshotTest, RunnerWritesScreenshotsAtTheirGameTimes) {
    const std::string dir = unique_temp_dir();
    std::ostringstream out, err;
    LazyScreenshotWriter writer(HE_CONTENT_DIR);
    const std::string scene_file = std::string(HE_TEST_DATA) + "/platform/fixtures/lit_box.json";
    int code = run_command_line({"--scene", scene_file, "--quiet", "--size", "320x180", "--screenshot", "0.5:" + dir + "half.png",
                                 "--screenshot", "0.1:" + dir + "early.png", "--screenshot", "9:" + dir + "late.png"},
                                out, err, &writer);
    EXPECT_EQ(code, kRunOk) << err.str();
    // Without --seconds the run lasts until the last screenshot is due.
    EXPECT_EQ(err.str(), "");
    for (const char* name : {"half.png", "early.png", "late.png"}) {
        SCOPED_TRACE(name);
        const Result<Pixels> read = read_png(dir + name);
        ASSERT_TRUE(read) << read.error();
        const Pixels& p = *read;
        ASSERT_EQ(p.width, 320);
        ASSERT_EQ(p.height, 180);
        EXPECT_TRUE(near(p.at(2, 2), sky()));
        EXPECT_GT(brightness(p.at(160, 180 - 1 - 90)), 120);  // the box at the centre (row 0 at the top)
    }
}

TEST_F(SceneScreenshotTest, RunnerSaysWhichScreenshotsItCouldNotTake) {
    const std::string dir = unique_temp_dir();
    std::ostringstream out, err;
    LazyScreenshotWriter writer(HE_CONTENT_DIR);
    const std::string scene_file = std::string(HE_TEST_DATA) + "/platform/fixtures/lit_box.json";
    // The game clock stops at 0.5 s of 1 s: a picture at 0.8 s never comes.
    int code = run_command_line({"--scene", scene_file, "--quiet", "--frames", "30", "--screenshot", "0.8:" + dir + "never.png",
                                 "--screenshot", "0.2:" + dir + "missing-folder/x.png"},
                                out, err, &writer);
    EXPECT_EQ(code, kRunBadInput);
    EXPECT_NE(err.str().find("1 screenshot fell after the game clock's last frame"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("screenshot at 0.2 s to '" + dir + "missing-folder/x.png' failed"), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir + "never.png"));
}

}  // namespace
}  // namespace he::testing

/*
 * Checks a camera's conversions between world and screen, its per-layer culling, and how the
 * RenderWorld picks a drawing and a main camera and keeps debug lines. Cameras are parts on scene
 * objects, so the tests set placement and activity through the object and then ask the world
 * service what it sees. Screen points are in pixels with (0, 0) at the lower left, and an unturned
 * camera looks along +z. Debug lines age with game time, so those tests step frames by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/render/camera.h"
#include "core/render/render_world.h"
#include "support/host_fixture.h"
#include "support/expect_near.h"

namespace he {
namespace {

using testing::expect_near;

class CameraTest : public testing::HostTest {
protected:
    // The scene object owns the part, so the reference is good only until that object is destroyed
    // or the scene is replaced.
    Camera& camera(const std::string& name, Vec3 position = {}, Vec3 euler = {}) {
        SceneObject& o = make(name);
        o.placement().set_position(position);
        o.placement().set_euler_angles(euler);
        return o.add_part<Camera>();
    }
    RenderWorld& world() { return *host.service<RenderWorld>(); }
};

TEST_F(CameraTest, RayThroughTheCentreRunsAlongTheViewAxisFromTheNearPlane) {
    Camera& c = camera("Eye", {1, 2, 3}, {0, 90, 0});  // turned right: looking along +x
    // The ray starts on the near plane and not at the eye, so x is 1 + 0.5 = 1.5 while y and z
    // stay put.
    c.near_clip = 0.5f;
    ScreenRay r = c.screen_point_to_ray({400, 300}, 800, 600);
    expect_near(r.direction, {1, 0, 0});
    expect_near(r.origin, {1.5f, 2, 3});
}

TEST_F(CameraTest, RayThroughACornerRunsAlongTheFrustumEdge) {
    Camera& c = camera("Eye");
    c.field_of_view = 90.0f;  // tan(45) = 1: the top edge leans one up per one forward
    struct Case {
        Vec2 screen;
        Vec3 direction;
    };
    const float aspect = 2.0f;  // 800 x 400
    // Screen x = 800 of 800 is +1 across, which leans aspect * tan(45) = 2 to the side per one
    // forward; y = 400 of 400 leans 1 up.
    const Case cases[] = {
        {{0, 0}, glm::normalize(Vec3{-aspect, -1, 1})},      // lower left
        {{800, 400}, glm::normalize(Vec3{aspect, 1, 1})},    // upper right
        {{400, 400}, glm::normalize(Vec3{0, 1, 1})},         // top centre
    };
    for (const Case& k : cases) {
        ScreenRay r = c.screen_point_to_ray(k.screen, 800, 400);
        expect_near(r.direction, k.direction);
        EXPECT_NEAR(glm::length(r.direction), 1.0f, 1e-5f);
        // Back through the projection the ray's points land where they started.
        Vec3 s = c.world_to_screen_point(r.origin + r.direction * 7.0f, 800, 400);
        EXPECT_NEAR(s.x, k.screen.x, 1e-2f);
        EXPECT_NEAR(s.y, k.screen.y, 1e-2f);
    }
}

TEST_F(CameraTest, ProjectionMatrixAgreesWithScreenPoints) {
    Camera& c = camera("Eye", {0, 1, -5}, {10, 20, 0});
    const Vec3 world{2, 3, 4};
    // The matrices apply right to left: world to view, then view to clip. Dividing by w gives
    // -1..1 on each axis, and (n + 1) times half the size, 400 or 300, gives pixels.
    Vec4 clip = c.projection_matrix(800.0f / 600.0f) * c.view_matrix() * Vec4(world, 1.0f);
    Vec3 ndc = Vec3(clip) / clip.w;
    Vec3 s = c.world_to_screen_point(world, 800, 600);
    EXPECT_NEAR((ndc.x + 1) * 400, s.x, 1e-2f);
    EXPECT_NEAR((ndc.y + 1) * 300, s.y, 1e-2f);
    EXPECT_GT(ndc.z, -1.0f);
    EXPECT_LT(ndc.z, 1.0f);
}

TEST_F(CameraTest, LayerCullingUsesTheLayerEntryOrTheFarPlane) {
    Camera& c = camera("Eye");
    c.far_clip = 100.0f;
    // Three entries are given and the list is filled up to 32, so layer 31 falls back to the far
    // plane just as a written 0 does.
    c.set_layer_cull_distances({0.0f, 10.0f, 500.0f});
    ASSERT_EQ(c.layer_cull_distances.size(), 32u);
    EXPECT_EQ(c.cull_distance(0), 100.0f);  // 0: only the far plane
    EXPECT_EQ(c.cull_distance(1), 10.0f);
    EXPECT_EQ(c.cull_distance(2), 100.0f);  // never beyond the far plane
    EXPECT_EQ(c.cull_distance(31), 100.0f);

    // 8 ahead and 8 aside: 8 along the view axis, about 11.3 straight away.
    const Vec3 point{8, 0, 8};
    // The flat test compares the 8 along the axis with layer 1's limit of 10 and keeps the point;
    // the spherical one compares 11.3 and culls it. Layer 0 has 100 to spare either way.
    c.layer_cull_spherical = false;
    EXPECT_FALSE(c.culls(point, 1));
    c.layer_cull_spherical = true;
    EXPECT_TRUE(c.culls(point, 1));
    EXPECT_FALSE(c.culls(point, 0));
}

TEST_F(CameraTest, HighestDepthOfTheEnabledCamerasOnActiveObjectsDraws) {
    Camera& player = camera("Player");
    Camera& kill = camera("Kill");
    Camera& map = camera("Map");
    player.depth = 0;
    kill.depth = 5;
    map.depth = 9;
    // Map has the highest depth but is switched off, so Kill with 5 wins. Each later step removes
    // the current winner or brings Map back.
    map.enabled = false;
    EXPECT_EQ(world().drawing_camera(), &kill);
    kill.object().set_active(false);
    EXPECT_EQ(world().drawing_camera(), &player);
    player.enabled = false;
    EXPECT_EQ(world().drawing_camera(), nullptr);
    map.enabled = true;
    EXPECT_EQ(world().drawing_camera(), &map);
    // No frame runs between the destroy and the check, so the world must let go of the camera at
    // once.
    scene().destroy(map.object());
    EXPECT_EQ(world().drawing_camera(), nullptr);
}

TEST_F(CameraTest, MainCameraIsTheTaggedOneAndASceneChangeForgetsTheOldCameras) {
    camera("Other");
    Camera& main = camera("Main");
    main.object().set_tag("MainCamera");
    EXPECT_EQ(world().main_camera(), &main);
    // The camera references above belong to the old scene and are not used past this call.
    host.new_scene("Next");
    EXPECT_EQ(world().main_camera(), nullptr);
    EXPECT_EQ(world().drawing_camera(), nullptr);
    EXPECT_TRUE(world().cameras().empty());
}

class DebugLinesTest : public testing::HostTest {
protected:
    DebugLines& lines() { return host.service<RenderWorld>()->debug_lines(); }
};

TEST_F(DebugLinesTest, OffByDefaultAndLinesLiveTheirDurationInGameTime) {
    lines().line({0, 0, 0}, {1, 0, 0});
    EXPECT_TRUE(lines().lines().empty());

    lines().set_enabled(true);
    lines().line({0, 0, 0}, {1, 0, 0}, {1, 0, 0, 1});        // this frame only
    lines().ray({0, 0, 0}, {0, 2, 0}, {0, 1, 0, 1}, 0.5f);  // half a second
    const float dt = 0.125f;  // exact in binary, so the half second ends on a frame boundary
    frames(1, dt);
    ASSERT_EQ(lines().lines().size(), 2u);  // both are there for the frame they were drawn in
    EXPECT_EQ(lines().lines()[1].to, (Vec3{0, 2, 0}));
    frames(1, dt);
    EXPECT_EQ(lines().lines().size(), 1u);
    host.time().set_time_scale(0.0f);
    frames(20, dt);
    EXPECT_EQ(lines().lines().size(), 1u);  // paused: time stands still
    host.time().set_time_scale(1.0f);
    // The half second is four frames of 0.125. Two ran before the pause and two run here, so the
    // line is still there; the fifth frame removes it.
    frames(2, dt);
    EXPECT_EQ(lines().lines().size(), 1u);
    frames(1, dt);
    EXPECT_TRUE(lines().lines().empty());

    // Ten seconds cannot run out here, so only the scene change can empty the list.
    lines().line({0, 0, 0}, {1, 0, 0}, {1, 1, 1, 1}, 10.0f);
    host.new_scene("Next");
    EXPECT_TRUE(lines().lines().empty());
}

}  // namespace
}  // namespace he

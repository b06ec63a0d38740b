#include "core/navigation/nav_fixture.h"
#include "core/physics/colliders.h"
#include "core/physics/rigid_body.h"

namespace he {
namespace {

using testing::NavTest;

class SceneBake : public NavTest {
protected:
    BoxCollider& box(const std::string& name, Vec3 centre, Vec3 size) {
        SceneObject& o = make(name);
        o.placement().set_position(centre);
        auto& c = o.add_part<BoxCollider>();
        c.set_size(size);
        return c;
    }
    // Whether the mesh covers the floor at (x, z): the nearest mesh point is right there.
    bool walkable(float x, float z) {
        auto p = nav().nearest_point({x, 0, z});
        return p && glm::distance(*p, Vec3(x, 0, z)) < 0.05f;
    }
};

TEST_F(SceneBake, StaticCollidersBecomeTheMeshOnTheFirstFrame) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {0, 1, 0}, {12, 2, 0.4f});
    box("Volume", {0, 1, -3}, {20, 2, 0.4f}).set_trigger(true);
    box("Crate", {8, 1, 0}, {4, 2, 0.4f}).object().add_part<RigidBody>();
    box("Off", {-8, 1, 0}, {4, 2, 0.4f}).set_enabled(false);
    box("Hidden", {0, 1, 5}, {20, 2, 0.4f}).object().set_active(false);
    box("Walker", {5, 1, -6}, {1, 2, 1}).object().add_part<NavAgent>();
    // A mirrored floor piece: its faces must still count as facing up.
    SceneObject& pad = make("Pad");
    pad.placement().set_position({30, 0, 0});
    pad.placement().set_local_scale({-1, 1, 1});
    pad.add_part<MeshCollider>().set_primitive("Plane");

    EXPECT_EQ(nav().mesh(), nullptr);  // nothing is baked before the first frame needs it
    frames(1);
    ASSERT_NE(nav().mesh(), nullptr);
    EXPECT_FALSE(walkable(0, 0));   // under the static wall
    EXPECT_TRUE(walkable(0, -3));   // a trigger volume blocks nothing
    EXPECT_TRUE(walkable(0, 5));    // nor does an inactive object
    EXPECT_TRUE(walkable(-8, 0));   // nor a disabled collider
    EXPECT_TRUE(walkable(8, 0));    // nor a body that moves
    EXPECT_TRUE(walkable(5, -6));   // nor an agent's own collider
    EXPECT_TRUE(walkable(30, 2));   // the mirrored pad is floor
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
}

TEST_F(SceneBake, AnAgentAskingDuringTheFirstFrameFindsTheMeshBaked) {
    box("Floor", {0, -0.5f, 0}, {20, 1, 20});
    box("Wall", {0, 1, 0}, {12, 2, 0.4f});
    NavAgent& a = agent({0, 0, -5}, 0.5f);
    EXPECT_TRUE(a.set_destination({0, 0, 5}));  // the request itself bakes the scene
    EXPECT_GT(a.remaining_distance(), 12.0f);   // round the wall
    run_for(10.0f);
    EXPECT_TRUE(a.arrived());
    EXPECT_LE(glm::distance(where(a), Vec3(0, 0, 5)), 0.51f);
}

// A scene file with agents (even inactive ones) has its mesh before its first frame, and the log says when it was baked (but not how long it took).
TEST_F(SceneBake, ALoadedSceneWithAgentsIsBakedBeforeItsFirstFrame) {
    Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/core/fixtures/scenes/nav_at_load.json");
    ASSERT_TRUE(p.empty()) << p.format();
    ASSERT_NE(nav().mesh(), nullptr);
    EXPECT_TRUE(walkable(3, 3));
    size_t said = 0;
    for (const LogEntry& e : host.log().entries())
        said += e.level == LogLevel::Info && e.text == "navigation mesh baked at load";
    EXPECT_EQ(said, 1u);
    // Its wall-clock time is echoed, never kept: dumps of the same run stay identical.
    EXPECT_FALSE(host.log().contains(LogLevel::Info, " ms"));
    frames(1);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace he

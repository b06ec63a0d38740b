#include <cmath>

#include "core/navigation/nav_mesh_settings.h"
#include "core/navigation/nav_fixture.h"

namespace he {
namespace {

using testing::NavTest;

float flat_distance(Vec3 a, Vec3 b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST_F(NavTest, AgentWalksAroundAWallAndStopsWithinTheStoppingDistance) {
    floor(-10, 10, -10, 10);
    block({-6, 0, -0.2f}, {6, 2, 0.2f});  // a wall across the middle, open at both ends
    bake();
    NavAgent& a = agent({0, 0, -5}, 0.5f);
    const Vec3 goal{0, 0, 5};
    ASSERT_TRUE(a.set_destination(goal));
    EXPECT_TRUE(a.has_path());
    EXPECT_GT(a.remaining_distance(), 2 * 6.0f);  // the way round, not through

    float widest = 0.0f;
    for (int i = 0; i < 60 * 15 && !a.arrived(); ++i) {
        frames(1);
        const Vec3 p = where(a);
        widest = std::max(widest, std::abs(p.x));
        ASSERT_FALSE(std::abs(p.z) < 0.2f + 0.4f && std::abs(p.x) < 6.0f) << "walked through the wall at " << p.x << ", " << p.z;
    }
    ASSERT_TRUE(a.arrived());
    EXPECT_GT(widest, 6.0f);
    const float left = glm::distance(where(a), goal);
    EXPECT_LE(left, 0.5f + 0.01f);
    EXPECT_GE(left, 0.5f - 0.05f);  // it stops at the distance, it does not walk on to the point
    EXPECT_LE(a.remaining_distance(), 0.5f + 0.01f);
    EXPECT_TRUE(a.has_path());

    const Vec3 rest = where(a);
    run_for(1.0f);
    EXPECT_EQ(where(a), rest);
    EXPECT_FLOAT_EQ(a.current_speed(), 0.0f);
}

TEST_F(NavTest, WalksAtItsSpeedAndFacesWhereItGoes) {
    floor(-20, 20, -5, 5);
    bake();
    NavAgent& a = agent({-15, 0, 0});
    a.speed = 2.0f;
    a.acceleration = 100.0f;  // at full speed within a frame or two
    a.angularSpeed = 90.0f;   // facing +z, the agent needs a second to turn toward +x
    ASSERT_TRUE(a.set_destination({15, 0, 0}));

    frames(30);  // half a second
    const float yaw = a.object().placement().euler_angles().y;
    EXPECT_NEAR(yaw, 45.0f, 2.0f);
    frames(60);
    EXPECT_NEAR(a.object().placement().euler_angles().y, 90.0f, 0.01f);
    // One and a half seconds at 2 units per second, less the first frame's ramp.
    EXPECT_NEAR(where(a).x, -15.0f + 3.0f, 0.05f);
    EXPECT_NEAR(where(a).z, 0.0f, 1e-3f);
}

// Where the agent ends up when the goal cannot be stood on, with the floor at
// x, z in [-10, 10] and a disconnected pad at x in [14, 18]. The mesh keeps
// the default 0.5 clearance from the floor's rim, and up to one voxel (0.25)
// more where Recast counts the rim's last voxel as a ledge.
constexpr float kEdge = 10.0f - 0.5f;
constexpr float kVoxel = 0.25f;

struct OffMeshCase {
    const char* name;
    Vec3 goal;
    Vec3 expected;
};

class OffMesh : public NavTest, public ::testing::WithParamInterface<OffMeshCase> {};

TEST_P(OffMesh, GoesToTheNearestReachablePoint) {
    floor(-10, 10, -10, 10);
    floor(14, 18, -2, 2);
    bake();
    NavAgent& a = agent({-5, 0, 0});
    ASSERT_TRUE(a.set_destination(GetParam().goal));
    EXPECT_NEAR(glm::distance(a.destination(), GetParam().expected), 0.0f, kVoxel * 1.5f);
    run_for(12.0f);
    EXPECT_TRUE(a.arrived());
    EXPECT_NEAR(glm::distance(where(a), a.destination()), 0.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Navigation, OffMesh,
                         ::testing::Values(OffMeshCase{"beyond_the_edge", {11.5f, 0, 3}, {kEdge, 0, 3}},
                                           OffMeshCase{"far_beyond_the_corner", {-60, 0, -60}, {-kEdge, 0, -kEdge}},
                                           OffMeshCase{"high_above", {3, 9, -3}, {3, 0, -3}},
                                           OffMeshCase{"on_an_unconnected_pad", {16, 0, 0}, {kEdge, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways up to a platform whose top is 1.2 above the floor, at x in [4, 10].
struct ClimbCase {
    const char* name;
    bool with_ramp;
    bool with_stairs;
    bool reaches_top;
};

class Climb : public NavTest, public ::testing::WithParamInterface<ClimbCase> {};

TEST_P(Climb, WalksUpRampsAndStepsButNotLedges) {
    floor(-10, 10, -4, 4);
    block({4, 0, -4}, {10, 1.2f, 4});
    if (GetParam().with_ramp) {
        // A slope of about 22 degrees from the floor at x = 1 up to the platform's edge.
        const Vec3 a{1, 0, -1.5f}, b{1, 0, 1.5f}, c{4, 1.2f, 1.5f}, d{4, 1.2f, -1.5f};
        level.add_triangle(a, b, c);
        level.add_triangle(a, c, d);
    }
    if (GetParam().with_stairs)
        for (int i = 1; i <= 3; ++i) block({4.0f - 0.5f * (4 - i), 0, -1.5f}, {4, 0.3f * i, 1.5f});  // 0.3 risers
    bake();
    NavAgent& a = agent({-6, 0, 0});
    ASSERT_TRUE(a.set_destination({8, 1.2f, 0}));
    run_for(10.0f);
    ASSERT_TRUE(a.arrived());
    if (GetParam().reaches_top) {
        EXPECT_NEAR(flat_distance(where(a), {8, 0, 0}), 0.0f, 0.1f);
        EXPECT_NEAR(where(a).y, 1.2f, 0.15f);
    } else {
        EXPECT_LT(where(a).x, 4.0f);  // stuck at the foot of the ledge
        EXPECT_NEAR(where(a).y, 0.0f, 0.15f);
    }
}

INSTANTIATE_TEST_SUITE_P(Navigation, Climb,
                         ::testing::Values(ClimbCase{"ramp", true, false, true}, ClimbCase{"stairs", false, true, true},
                                           ClimbCase{"bare_ledge", false, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NavTest, TimeScaleZeroHoldsTheAgentWhereItIs) {
    floor(-10, 10, -10, 10);
    bake();
    NavAgent& a = agent({-5, 0, 0});
    ASSERT_TRUE(a.set_destination({5, 0, 0}));
    run_for(0.5f);
    const Vec3 held = where(a);
    const Quat facing = a.object().placement().rotation();
    host.time().set_time_scale(0.0f);
    run_for(2.0f);
    a.set_destination({5, 0, 5});  // asking is fine; walking waits for time
    run_for(1.0f);
    EXPECT_EQ(where(a), held);
    EXPECT_EQ(a.object().placement().rotation(), facing);
    host.time().set_time_scale(1.0f);
    run_for(6.0f);
    EXPECT_TRUE(a.arrived());
    EXPECT_NEAR(glm::distance(where(a), Vec3(5, 0, 5)), 0.0f, 0.01f);
}

TEST_F(NavTest, ANewDestinationReplacesTheOld) {
    floor(-10, 10, -10, 10);
    bake();
    NavAgent& a = agent({0, 0, 0});
    ASSERT_TRUE(a.set_destination({8, 0, 0}));
    run_for(1.0f);
    EXPECT_GT(where(a).x, 1.0f);
    ASSERT_TRUE(a.set_destination({-8, 0, 4}));
    EXPECT_NEAR(glm::distance(a.destination(), Vec3(-8, 0, 4)), 0.0f, 1e-3f);
    run_for(10.0f);
    EXPECT_TRUE(a.arrived());
    EXPECT_NEAR(glm::distance(where(a), Vec3(-8, 0, 4)), 0.0f, 0.01f);
    // Setting the same goal every frame, as a chasing script does, walks as smoothly as setting it once.
    a.object().placement().set_position({8, 0, -8});
    for (int i = 0; i < 60 * 8; ++i) {
        a.set_destination({-8, 0, 8});
        frames(1);
    }
    EXPECT_NEAR(glm::distance(where(a), Vec3(-8, 0, 8)), 0.0f, 0.01f);
}

TEST_F(NavTest, AMovedAgentPlansAgainFromWhereItWasPut) {
    floor(-10, 10, -10, 10);
    block({-6, 0, -0.2f}, {6, 2, 0.2f});
    bake();
    NavAgent& a = agent({0, 0, -5});
    ASSERT_TRUE(a.set_destination({0, 0, -8}));
    frames(5);
    a.object().placement().set_position({0, 0, 6});  // a teleport past the wall
    frames(1);
    EXPECT_GT(where(a).z, 5.5f);  // it did not slide back along the old route
    run_for(20.0f);
    EXPECT_TRUE(a.arrived());
    EXPECT_NEAR(glm::distance(where(a), Vec3(0, 0, -8)), 0.0f, 0.01f);
}

TEST_F(NavTest, StopAndDeactivationDropTheRoute) {
    floor(-10, 10, -10, 10);
    bake();
    NavAgent& a = agent({-5, 0, 0});
    ASSERT_TRUE(a.set_destination({5, 0, 0}));
    run_for(0.5f);
    a.stop();
    EXPECT_FALSE(a.has_path());
    EXPECT_EQ(a.remaining_distance(), 0.0f);
    const Vec3 stopped = where(a);
    run_for(1.0f);
    EXPECT_EQ(where(a), stopped);

    ASSERT_TRUE(a.set_destination({5, 0, 0}));
    a.object().set_active(false);
    EXPECT_FALSE(a.has_path());
    EXPECT_TRUE(nav().agents().empty());
    a.object().set_active(true);
    run_for(1.0f);
    EXPECT_EQ(where(a), stopped);
}

TEST_F(NavTest, AnAgentWithoutAMeshWaitsWithOneWarningThenWalksOnceThereIsOne) {
    NavAgent& a = agent({0, 0, 0});
    EXPECT_FALSE(a.set_destination({4, 0, 0}));
    run_for(0.5f);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "no navigation mesh"));
    floor(-10, 10, -10, 10);
    bake();
    run_for(3.0f);
    EXPECT_NEAR(glm::distance(where(a), Vec3(4, 0, 0)), 0.0f, 0.01f);
}

TEST_F(NavTest, TheScenesSettingsShapeTheBake) {
    auto& settings = make("Settings").add_part<NavMeshSettings>();
    settings.agentRadius = 1.0f;
    floor(-10, 10, -10, 10);
    bake();
    EXPECT_FLOAT_EQ(nav().mesh()->settings().agent_radius, 1.0f);
    auto edge = nav().nearest_point({20, 0, 0});
    ASSERT_TRUE(edge);
    EXPECT_NEAR(edge->x, 10.0f - 1.0f - 0.25f, 0.01f);  // the clearance and the ledge voxel

    settings.cellSize = 0.0f;
    EXPECT_FALSE(nav().bake(level));
    EXPECT_EQ(nav().mesh(), nullptr);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "cellSize"));
}

TEST_F(NavTest, DebugDataShowsTheMeshAndTheRoutesAhead) {
    floor(-10, 10, -10, 10);
    block({-6, 0, -0.2f}, {6, 2, 0.2f});
    bake();
    std::vector<Vec3> tris = nav().debug_mesh_triangles();
    ASSERT_FALSE(tris.empty());
    EXPECT_EQ(tris.size() % 3, 0u);
    float area = 0.0f;
    for (size_t i = 0; i < tris.size(); i += 3) area += glm::length(glm::cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i])) / 2;
    // The floor less the clearance (and a voxel at the drop) at its rim and
    // round the wall; the wall's top is too narrow to keep.
    const float rim = 0.5f + 0.25f;
    EXPECT_NEAR(area, (20 - 2 * rim) * (20 - 2 * rim) - 13.4f * 1.4f, 6.0f);
    EXPECT_EQ(nav().debug_mesh_lines().size() % 2, 0u);
    EXPECT_TRUE(nav().debug_path_lines().empty());

    NavAgent& a = agent({0, 0, -5});
    ASSERT_TRUE(a.set_destination({0, 0, 5}));
    std::vector<Vec3> lines = nav().debug_path_lines();
    ASSERT_GE(lines.size(), 4u);  // round the wall's end: at least two segments
    EXPECT_EQ(lines.size() % 2, 0u);
    EXPECT_NEAR(glm::distance(lines.front(), Vec3(0, 0, -5)), 0.0f, 0.05f);
    EXPECT_NEAR(glm::distance(lines.back(), Vec3(0, 0, 5)), 0.0f, 0.05f);
}

TEST_F(NavTest, ANewSceneDropsTheMeshAndBakesItsOwn) {
    floor(-10, 10, -10, 10);
    bake();
    ASSERT_NE(nav().mesh(), nullptr);
    host.new_scene("Next");
    EXPECT_EQ(nav().mesh(), nullptr);
    frames(1);
    EXPECT_EQ(nav().mesh(), nullptr);  // nothing static in it to walk on, and no complaint about that
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
}

}  // namespace
}  // namespace he

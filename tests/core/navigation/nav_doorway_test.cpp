// Doors and gates on the navigation mesh: the floor under a shut one is
// closed to agents, and opens when it swings away or is taken down, without
// a new bake; an agent then walks through.

#include "core/navigation/nav_fixture.h"
#include "core/navigation/nav_obstacle.h"
#include "core/physics/colliders.h"

namespace he {
namespace {

using testing::NavTest;

// Two rooms split by a wall along x with a doorway two units wide at x = 0,
// a door hung in it at its hinge (x -1) with its panel across the doorway,
// and an agent in the south room.
class Doorway : public NavTest {
protected:
    Doorway() {
        box("Floor", {0, -0.5f, 0}, {20, 1, 20}, nullptr);
        box("WallWest", {-5.5f, 1.5f, 0}, {9, 3, 0.3f}, nullptr);
        box("WallEast", {5.5f, 1.5f, 0}, {9, 3, 0.3f}, nullptr);
        SceneObject& hinge = make("Door");
        hinge.placement().set_position({-1, 0, 0});
        hinge.add_part<NavObstacle>();
        box("Panel", {1, 1.25f, 0}, {2, 2.5f, 0.1f}, &hinge);
    }
    void box(const std::string& name, Vec3 centre, Vec3 size, SceneObject* parent) {
        SceneObject& o = make(name, parent);
        o.placement().set_local_position(centre);
        o.add_part<BoxCollider>().set_size(size);
    }
    SceneObject& door() { return at("Door"); }
    // Walks an agent toward the north room for `seconds`, or until it stops where its route ends;
    // whether it got there (a route that cannot get there ends short of it).
    bool walks_through(NavAgent& a, float seconds) {
        EXPECT_TRUE(a.set_destination(kNorth));
        for (int i = 0; i < int(seconds * 30) && !a.arrived(); ++i) frames(1, 1.0f / 30.0f);
        return glm::distance(where(a), kNorth) < 0.5f;
    }
    static constexpr Vec3 kSouth{0, 0, -5}, kNorth{0, 0, 5};
};

TEST_F(Doorway, TheDoorCutsNoWallButItsFloorStaysClosedWhileItIsShut) {
    NavAgent& a = agent(kSouth, 0.3f);
    frames(1);
    ASSERT_NE(nav().mesh(), nullptr);
    EXPECT_FALSE(nav().mesh()->doorway_polys().empty());
    EXPECT_FALSE(walks_through(a, 8.0f));
    EXPECT_LT(where(a).z, 0.0f);  // it waits at the shut door
}

// Each way the door stops standing in the doorway, and what the agent does then.
struct Opening {
    const char* name;
    void (*open)(SceneObject& door);
};
class DoorwayOpens : public Doorway, public ::testing::WithParamInterface<Opening> {};

TEST_P(DoorwayOpens, AnAgentWaitingAtTheShutDoorWalksThroughOnceItOpens) {
    NavAgent& a = agent(kSouth, 0.3f);
    frames(1);
    EXPECT_FALSE(walks_through(a, 3.0f));
    GetParam().open(door());
    EXPECT_TRUE(walks_through(a, 10.0f));
    EXPECT_GT(where(a).z, 4.0f);
}

INSTANTIATE_TEST_SUITE_P(Ways, DoorwayOpens,
                         ::testing::Values(Opening{"swung", [](SceneObject& d) { d.placement().set_rotation(angle_axis(80.0f, axis::up)); }},
                                           Opening{"swung_the_other_way", [](SceneObject& d) { d.placement().set_rotation(angle_axis(-70.0f, axis::up)); }},
                                           Opening{"taken_down", [](SceneObject& d) { d.set_active(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Doorway, ADoorSwungShutAgainClosesTheWayAgain) {
    NavAgent& a = agent(kSouth, 0.3f);
    frames(1);
    door().placement().set_rotation(angle_axis(80.0f, axis::up));
    frames(1);
    const auto open_path = nav().find_path(kSouth, kNorth);
    ASSERT_FALSE(open_path.empty());
    EXPECT_NEAR(glm::distance(open_path.back(), kNorth), 0.0f, 0.05f);
    door().placement().set_rotation(Quat(1, 0, 0, 0));
    frames(1);
    const auto shut_path = nav().find_path(kSouth, kNorth);
    ASSERT_FALSE(shut_path.empty());
    EXPECT_LT(shut_path.back().z, 0.0f);  // it ends on the south side
    EXPECT_FALSE(walks_through(a, 6.0f));
}

}  // namespace
}  // namespace he

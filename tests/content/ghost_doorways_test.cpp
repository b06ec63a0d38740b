// The game's ghost and the level's doorways: the navigation mesh is baked
// with the garage gate and the house's doors shut, and opening them opens
// the ghost's way through, without a new bake.

#include <gtest/gtest.h>

#include <string>

#include "content/level_planner.h"
#include "core/hook_dispatch.h"
#include "interaction/garage_gate.h"

namespace he {
namespace {

class GhostDoorways : public ::testing::Test {
protected:
    void SetUp() override {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host.load_scene_file(testing::kGameScene);
        ASSERT_TRUE(p.empty()) << p.format();
        host.step(0.02f);
        ASSERT_NE(nav().mesh(), nullptr);
    }
    Navigation& nav() { return *host.service<Navigation>(); }
    SceneObject& at(const std::string& path) { return *host.scene()->find(path); }
    // How far short of `goal` the ghost's best route from where it stands ends.
    float short_of(Vec3 goal) {
        const std::vector<Vec3> path = nav().find_path(at("Ghost").placement().position(), goal);
        return path.empty() ? 1e9f : glm::distance(path.back(), goal);
    }
    void call(const std::string& path, const char* operation) {
        for (SceneScript* s : at(path).get_parts<SceneScript>()) HookDispatch::call(*s, operation);
        host.step(0.02f);
    }

    Host host;
    // The court, inside the yard's fence, and the entrance hall behind the main door.
    static constexpr Vec3 kCourt{-20.0f, -0.1f, 12.0f}, kHall{-32.6f, 0.0f, 0.0f};
};

TEST_F(GhostDoorways, TheGhostsWayIntoTheCourtAndTheHouseOpensWithTheGateAndTheMainDoor) {
    EXPECT_GT(short_of(kCourt), 3.0f) << "the shut gate lets the ghost in";
    call("Mechanisms/GarageGate", "OpenGate");
    EXPECT_LT(short_of(kCourt), 0.3f);
    EXPECT_GT(short_of(kHall), 3.0f) << "the shut main door lets the ghost in";
    call("Mechanisms/Doors", "OpenDoor3_1");
    EXPECT_LT(short_of(kHall), 0.3f);
}

TEST_F(GhostDoorways, TheGhostWalksThroughTheOpenedGateToThePlayerInTheCourt) {
    call("Mechanisms/GarageGate", "OpenGate");
    NavAgent& agent = *at("Ghost").get_part<NavAgent>();
    ASSERT_TRUE(agent.set_destination(kCourt));
    for (int i = 0; i < 60 * 50 && !agent.arrived(); ++i) host.step(1.0f / 20.0f);
    EXPECT_TRUE(agent.arrived());
    EXPECT_LT(glm::distance(at("Ghost").placement().position(), kCourt), 1.5f);
}

}  // namespace
}  // namespace he

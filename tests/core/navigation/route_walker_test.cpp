// A guide that walks on to its next stop at each call and waits there.

#include "core/hook_dispatch.h"
#include "core/navigation/nav_fixture.h"
#include "core/navigation/route_walker.h"

namespace he {
namespace {

using testing::NavTest;

// The walker keeps its place between calls in `next`, and nothing but a "WalkOn" call sends it
// off, so the test calls the hook by name and lets time run in between.
TEST_F(NavTest, ARouteWalkerWalksToOneStopPerCallAndStaysAfterTheLast) {
    floor(-10, 10, -10, 10);
    bake();
    NavAgent& cat = agent({0, 0, -8}, 0.2f);
    auto& guide = cat.object().add_part<RouteWalker>();
    SceneObject& first = make("First");
    first.placement().set_position({6, 0, 0});
    SceneObject& second = make("Second");
    second.placement().set_position({-6, 0, 7});
    guide.Stops = {Ref<SceneObject>(&first), Ref<SceneObject>(&second)};

    run_for(2.0f);
    EXPECT_EQ(where(cat), Vec3(0, 0, -8)) << "it waits for its first call";
    for (SceneObject* stop : {&first, &second}) {
        HookDispatch::call(guide, "WalkOn");
        // The time must cover the longer leg: (6, 0, 0) to (-6, 0, 7) is about 13.9 units, so the
        // agent has to average some 1.7 units a second.
        run_for(8.0f);
        EXPECT_LT(glm::distance(where(cat), stop->placement().position()), 0.25f) << stop->name();
    }
    HookDispatch::call(guide, "WalkOn");
    run_for(2.0f);
    EXPECT_LT(glm::distance(where(cat), second.placement().position()), 0.25f) << "past the last stop it stays";
    // Two stops reached leave 2, and the third call must not push the count past the end of the
    // list.
    EXPECT_EQ(guide.next, 2);
}

TEST_F(NavTest, ARouteWalkerWithoutAnAgentSaysSoAndKeepsItsCount) {
    SceneObject& stop = make("Stop");
    auto& guide = make("Statue").add_part<RouteWalker>();
    guide.Stops = {Ref<SceneObject>(&stop)};
    HookDispatch::call(guide, "WalkOn");
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "RouteWalker on Statue: no NavAgent to walk with"));
    // A call that could not walk uses up no stop.
    EXPECT_EQ(guide.next, 0);
}

}  // namespace
}  // namespace he

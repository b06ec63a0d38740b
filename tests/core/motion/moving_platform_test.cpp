// A lift's car: it travels between its stops at its speed and carries the
// one standing over it, and no one else.

#include "core/motion/moving_platform.h"
#include "core/hook_dispatch.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class Platform : public testing::HostTest {
protected:
    Platform() {
        car = &make("Car").add_part<MovingPlatform>();
        car->Stops = {Vec3(0, 0, 0), Vec3(0, 5, 0), Vec3(0, 10, 0)};
        car->Speed = 2.0f;
        rider = &make("Rider");
        car->Rider = Ref<SceneObject>(rider);
    }
    Vec3 where() const { return car->object().placement().position(); }
    MovingPlatform* car = nullptr;
    SceneObject* rider = nullptr;
};

TEST_F(Platform, TravelsToTheNextStopAtItsSpeedCarryingOnlyWhoStandsOverIt) {
    struct Case {
        Vec3 rider;
        bool carried;
    } cases[] = {
        {{0.5f, 1.0f, -0.5f}, true},   // on the floor
        {{0.0f, -0.4f, 0.0f}, true},   // sunk a little into it between frames
        {{1.5f, 1.0f, 0.0f}, false},   // beside it
        {{0.0f, 8.0f, 0.0f}, false},   // far above, and still above its reach when it stops
    };
    for (const Case& c : cases) {
        car->object().placement().set_position(Vec3(0));
        car->stop = 0;
        rider->placement().set_position(c.rider);
        HookDispatch::call(*car, "Up");
        frames(30, 0.05f);  // 1.5 s: 3 units of the 5
        EXPECT_NEAR(where().y, 3.0f, 1e-3f);
        EXPECT_FALSE(car->at_stop());
        frames(30, 0.05f);
        EXPECT_TRUE(car->at_stop());
        EXPECT_EQ(where(), Vec3(0, 5, 0)) << "it stops on its stop, not past it";
        const Vec3 expected = c.carried ? c.rider + Vec3(0, 5, 0) : c.rider;
        EXPECT_NEAR(glm::distance(rider->placement().position(), expected), 0.0f, 1e-3f) << c.rider.x << " " << c.rider.y;
    }
}

TEST_F(Platform, UpAndDownGoOneStopAtATimeAndStayWithinTheStops) {
    struct Case {
        const char* presses;
        float height;
    } cases[] = {{"U", 5}, {"UU", 10}, {"UUU", 10}, {"UUD", 5}, {"D", 0}, {"UDD", 0}};
    for (const Case& c : cases) {
        car->object().placement().set_position(Vec3(0));
        car->stop = 0;
        for (const char* p = c.presses; *p; ++p) HookDispatch::call(*car, *p == 'U' ? "Up" : "Down");
        frames(120, 0.05f);
        EXPECT_EQ(where(), Vec3(0, c.height, 0)) << c.presses;
    }
}

TEST_F(Platform, StandsStillWhileGameTimeIsHeld) {
    HookDispatch::call(*car, "Up");
    host.time().set_time_scale(0.0f);
    frames(20, 0.05f);
    EXPECT_EQ(where(), Vec3(0));
    host.time().set_time_scale(1.0f);
    frames(20, 0.05f);
    EXPECT_GT(where().y, 0.0f);
}

}  // namespace
}  // namespace he

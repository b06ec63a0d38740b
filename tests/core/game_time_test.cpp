/*
 * Checks how frame lengths become fixed physics ticks, with a cap after a stall, and how the time
 * scale affects game time but not real time.
 */
#include "core/game_time.h"

#include <gtest/gtest.h>

namespace he {
namespace {

TEST(GameTime, PhysicsTicksGatherAtTheFixedStep) {
    struct Case {
        float frame;
        int frames;
        int ticks;
    };
    // Each row adds up to one second, so a 0.02 s step gives 50 ticks whether frames are shorter
    // or longer than it.
    for (Case c : {Case{0.02f, 50, 50}, Case{1.0f / 60, 60, 50}, Case{0.01f, 100, 50}, Case{0.05f, 20, 50}}) {
        GameTime t;
        int ticks = 0;
        for (int i = 0; i < c.frames; ++i) ticks += t.begin_frame(c.frame);
        EXPECT_EQ(ticks, c.ticks) << "frame " << c.frame;
        EXPECT_NEAR(t.now(), 1.0, 1e-5);
    }
}

TEST(GameTime, ALongStallCatchesUpAtMostTheCap) {
    GameTime t;
    EXPECT_EQ(t.begin_frame(2.0f), t.max_physics_ticks());
    EXPECT_EQ(t.begin_frame(0.02f), 1);  // the rest of the stall was dropped
}

TEST(GameTime, TimeScaleZeroStopsGameTimeButNotRealTime) {
    GameTime t;
    t.set_time_scale(0.0f);
    EXPECT_EQ(t.begin_frame(0.5f), 0);
    EXPECT_EQ(t.delta(), 0.0f);
    EXPECT_EQ(t.now(), 0.0);
    EXPECT_EQ(t.unscaled_delta(), 0.5f);
    EXPECT_EQ(t.frame(), 1);
    // A negative scale is clamped to zero.
    t.set_time_scale(-3.0f);
    EXPECT_EQ(t.time_scale(), 0.0f);
}

}  // namespace
}  // namespace he

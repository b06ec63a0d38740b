#include "core/frame_clock.h"

#include <gtest/gtest.h>

namespace he {
namespace {

TEST(FrameClock, AFrameLastsFromTheLastBeginCappedAgainstStalls) {
    FrameClock clock(10.0, 0);
    EXPECT_FLOAT_EQ(clock.begin(10.016), 0.016f);
    clock.end(0, 10.02);
    EXPECT_FLOAT_EQ(clock.begin(10.033), 0.017f);  // the time spent drawing counts
    clock.end(0, 10.04);
    EXPECT_FLOAT_EQ(clock.begin(13.0), 0.25f);
}

TEST(FrameClock, LoadingAndTheNewScenesFirstFrameAreNotGameTime) {
    FrameClock clock(0.0, 0);
    clock.begin(1.0);
    clock.end(0, 1.01);
    // This frame loads a scene: it ends two seconds later.
    EXPECT_NEAR(clock.begin(1.02), 0.02f, 1e-6f);
    clock.end(1, 3.02);
    // The new scene's first frame bakes its navigation for a second.
    EXPECT_NEAR(clock.begin(3.03), 0.01f, 1e-6f);
    clock.end(1, 4.03);
    // Its second frame starts the scene's clock at a frame's length.
    EXPECT_NEAR(clock.begin(4.05), 0.02f, 1e-6f);
    clock.end(1, 4.06);
    EXPECT_NEAR(clock.begin(4.07), 0.02f, 1e-6f);  // and from then on frames count whole again
}

}  // namespace
}  // namespace he

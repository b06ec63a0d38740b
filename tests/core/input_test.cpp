#include "core/input.h"

#include <gtest/gtest.h>

namespace he {
namespace {

TEST(Input, KeysArePressedForOneFrameAndHeldUntilReleased) {
    Input in;
    in.begin_frame({.keys_down = {key::Escape, key::Mouse0}}, 0.1f);
    EXPECT_TRUE(in.key_down(27));
    EXPECT_TRUE(in.key_down(323));
    EXPECT_TRUE(in.key_held(27));
    in.begin_frame({}, 0.1f);
    EXPECT_FALSE(in.key_down(27));
    EXPECT_TRUE(in.key_held(27));
    in.begin_frame({.keys_up = {27}}, 0.1f);
    EXPECT_TRUE(in.key_up(27));
    EXPECT_FALSE(in.key_held(27));
}

TEST(Input, MovementAxesAreSmoothedFromKeysAndMouseAxesAreRaw) {
    Input in;
    in.begin_frame({.keys_down = {'d'}}, 0.1f);
    EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-6);
    for (int i = 0; i < 5; ++i) in.begin_frame({}, 0.1f);
    EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1.0f);  // saturates at 1
    in.begin_frame({.keys_down = {key::LeftArrow}, .keys_up = {'d'}}, 0.1f);
    EXPECT_NEAR(in.axis("Horizontal"), -0.3f, 1e-6);  // reversing snaps through zero
    EXPECT_EQ(in.axis("Vertical"), 0.0f);
    in.begin_frame({.mouse_delta = {20, -10}}, 0.1f);
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 2.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -1.0f);
    EXPECT_EQ(in.axis("Jump"), 0.0f);
}

}  // namespace
}  // namespace he

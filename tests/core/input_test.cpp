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

TEST(Input, AFingerPlaysTheMousePointerWhileTheMouseStandsStill) {
    Input in;
    auto frame = [&](std::vector<Touch> touches, Vec2 mouse = {0, 0}) {
        InputFrame f;
        f.touches = std::move(touches);
        f.mouse_position = mouse;
        in.begin_frame(std::move(f), 0.1f);
    };
    frame({Touch{0, TouchPhase::Began, {100, 100}, {0, 0}}});
    EXPECT_EQ(in.mouse_position(), Vec2(100, 100));
    // The finger that touched down last plays the pointer.
    frame({Touch{0, TouchPhase::Moved, {110, 100}, {10, 0}}, Touch{1, TouchPhase::Began, {700, 300}, {0, 0}}});
    EXPECT_EQ(in.mouse_position(), Vec2(700, 300));
    EXPECT_EQ(in.mouse_delta(), Vec2(0, 0));
    frame({Touch{0, TouchPhase::Moved, {120, 100}, {10, 0}}, Touch{1, TouchPhase::Moved, {730, 280}, {30, -20}}});
    EXPECT_EQ(in.mouse_position(), Vec2(730, 280));
    EXPECT_FLOAT_EQ(in.axis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(in.axis("Mouse Y"), -2.0f);
    // The back end's own mouse moved: it wins.
    frame({Touch{0, TouchPhase::Stationary, {120, 100}, {0, 0}}, Touch{1, TouchPhase::Moved, {740, 280}, {10, 0}}}, {5, 6});
    EXPECT_EQ(in.mouse_position(), Vec2(5, 6));
    EXPECT_EQ(in.mouse_delta(), Vec2(0, 0));  // its reported delta, none here
    // Its end frame still counts; then the other finger takes over.
    frame({Touch{0, TouchPhase::Stationary, {120, 100}, {0, 0}}, Touch{1, TouchPhase::Ended, {750, 280}, {10, 0}}}, {5, 6});
    EXPECT_EQ(in.mouse_position(), Vec2(750, 280));
    frame({Touch{0, TouchPhase::Moved, {125, 100}, {5, 0}}}, {5, 6});
    EXPECT_EQ(in.mouse_position(), Vec2(125, 100));
    EXPECT_EQ(in.mouse_delta(), Vec2(5, 0));  // its own movement, not the jump
    // No finger and a still mouse: the pointer stays where it was left.
    frame({}, {5, 6});
    EXPECT_EQ(in.mouse_position(), Vec2(125, 100));
    EXPECT_EQ(in.mouse_delta(), Vec2(0, 0));
}

}  // namespace
}  // namespace he

// The window's input back end: SDL events, pushed as the system would push
// them, become the frames scripts and screen controls read.

#include <SDL2/SDL.h>

#include "core/ui/ui_layer.h"
#include "platform/sdl_input.h"
#include "screen_tap_probe.h"
#include "support/host_fixture.h"

namespace he::testing {
namespace {

// Tests queue events with the push helpers, and step() drains the queue into one frame. GoogleTest
// builds a new fixture for each test, so finger ids and held keys kept in `input` start afresh,
// while SDL's event queue belongs to the whole process and has to be emptied in SetUp.
class SdlInputTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // Events left in the shared queue would otherwise turn up in the first frame a test polls.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        // This size has to match the 1280 and 720 that push_finger divides by, or finger positions
        // would not come back as the pixels a test gave.
        input.set_screen_size(1280, 720);
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    // A finger event at a screen point in pixels from the lower-left corner.
    static void push_finger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.touchId = 1;
        e.tfinger.fingerId = finger;
        // SDL reports fingers as fractions of the window, so pixel (600, 250) is sent as about
        // (0.469, 0.653).
        e.tfinger.x = x / 1280.0f;
        e.tfinger.y = 1.0f - y / 720.0f;  // SDL measures from the top
        // A fatal assertion in a helper returns from the helper only; the test that called it goes
        // on. SDL_PushEvent gives 1 for a queued event, 0 for a filtered one and a negative number
        // on failure.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
    static void push_mouse_button(Uint32 type, Uint8 button, int x, int y_from_top) {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.x = x;
        e.button.y = y_from_top;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    static void push_key(Uint32 type, SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }
    // Polls the queued events into a frame and runs it on the host.
    InputFrame step() {
        // The frame is polled before the host steps and then returned, so a test can compare what
        // the back end produced with what scripts made of the same frame.
        InputFrame f = input.poll_frame();
        host.step(1.0f / 60.0f, f);
        return f;
    }

    SdlInput input;
};

TEST_F(SdlInputTest, ATouchReachesAScreenControlAndTheFramesTouchList) {
    Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/platform/fixtures/menu.json");
    ASSERT_TRUE(p.empty()) << p.format();
    auto& probe = *scene().find("Probe")->get_part<ScreenTapProbe>();

    push_finger(SDL_FINGERDOWN, 987654321, 600, 250);  // on Start (490..790 x 215..305)
    InputFrame down = step();
    ASSERT_EQ(down.touches.size(), 1u);
    EXPECT_EQ(down.touches[0].finger_id, 0);  // SDL's id becomes the first small one
    EXPECT_EQ(down.touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(down.touches[0].position.x, 600.0f, 0.01f);
    EXPECT_NEAR(down.touches[0].position.y, 250.0f, 0.01f);
    ASSERT_EQ(probe.touches.size(), 1u);  // the script saw it in the same frame
    EXPECT_EQ(probe.touches[0].phase, TouchPhase::Began);

    // The expected delta is the distance from the last reported position: 610 - 600 = 10 and 255 -
    // 250 = 5.
    push_finger(SDL_FINGERMOTION, 987654321, 610, 255);
    InputFrame moved = step();
    ASSERT_EQ(moved.touches.size(), 1u);
    EXPECT_EQ(moved.touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(moved.touches[0].delta.x, 10.0f, 0.01f);
    EXPECT_NEAR(moved.touches[0].delta.y, 5.0f, 0.01f);
    // Nothing was queued for this frame, yet a finger still held down stays in the list, as
    // Stationary.
    EXPECT_EQ(step().touches.at(0).phase, TouchPhase::Stationary);

    push_finger(SDL_FINGERUP, 987654321, 610, 255);
    InputFrame up = step();
    ASSERT_EQ(up.touches.size(), 1u);
    EXPECT_EQ(up.touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(probe.taps, 1);  // the button's binding ran
    // An Ended touch is listed for one frame and is gone from the next.
    EXPECT_TRUE(step().touches.empty());
}

TEST_F(SdlInputTest, FingersKeepSmallIdsAndATapWithinOneFrameShowsBothPhases) {
    // Small ids are handed out in the order the fingers land, whatever the size of SDL's own ids.
    push_finger(SDL_FINGERDOWN, 500, 100, 100);
    push_finger(SDL_FINGERDOWN, 900, 1000, 100);
    InputFrame both = step();
    ASSERT_EQ(both.touches.size(), 2u);
    EXPECT_EQ(both.touches[0].finger_id, 0);
    EXPECT_EQ(both.touches[1].finger_id, 1);

    // The first finger lifts; a new one takes the free id 0, while 1 stays.
    push_finger(SDL_FINGERUP, 500, 100, 100);
    // This frame carries the first finger's Ended phase; id 0 is free for another finger once it
    // has passed.
    step();
    push_finger(SDL_FINGERDOWN, 77, 300, 300);
    push_finger(SDL_FINGERUP, 77, 300, 300);  // down and up before the frame
    // Began and Ended cannot share one frame's entry for a finger, so the lift is held over to the
    // next frame. Without that, a script would miss a tap this quick.
    InputFrame quick = step();
    ASSERT_EQ(quick.touches.size(), 2u);
    EXPECT_EQ(quick.touches[0].finger_id, 0);
    EXPECT_EQ(quick.touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(quick.touches[1].phase, TouchPhase::Stationary);
    // No new event is needed for the held-over Ended to appear. The count is still 2 because
    // finger 1 has not lifted.
    InputFrame after = step();
    ASSERT_EQ(after.touches.size(), 2u);
    EXPECT_EQ(after.touches[0].phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, TheMouseIsThePointerOrWithMouseAsTouchAFinger) {
    // Mouse rows count from the top; the host's from the bottom.
    push_mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 20);
    InputFrame f = step();
    EXPECT_EQ(f.keys_down, std::vector<int>{key::Mouse0});
    EXPECT_NEAR(f.mouse_position.y, 700.0f, 0.01f);
    EXPECT_TRUE(f.touches.empty());
    EXPECT_TRUE(host.input().key_held(key::Mouse0));
    push_mouse_button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 200, 20);
    EXPECT_EQ(step().keys_up, std::vector<int>{key::Mouse0});

    // The mode changes after the button was released and that release polled, so no press is split
    // between the two modes.
    input.set_mouse_as_touch(true);
    push_mouse_button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 200, 20);
    InputFrame touch = step();
    EXPECT_TRUE(touch.keys_down.empty());
    ASSERT_EQ(touch.touches.size(), 1u);
    EXPECT_EQ(touch.touches[0].phase, TouchPhase::Began);
    EXPECT_NEAR(touch.touches[0].position.y, 700.0f, 0.01f);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 260;
    motion.motion.y = 20;
    // The relative motion agrees with the positions, 260 - 200 = 60, so the touch delta and the
    // mouse delta are both expected to be 60.
    motion.motion.xrel = 60;
    SDL_PushEvent(&motion);
    InputFrame drag = step();
    ASSERT_EQ(drag.touches.size(), 1u);
    EXPECT_EQ(drag.touches[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(drag.touches[0].delta.x, 60.0f, 0.01f);
    EXPECT_NEAR(drag.mouse_delta.x, 60.0f, 0.01f);  // "Mouse X" still follows the mouse
}

TEST_F(SdlInputTest, KeysArriveByTheHostsCodes) {
    struct Case {
        SDL_Keycode sdl;
        int host;
    };
    // Letters and digits keep their character codes, named keys map to the host's constants, and a
    // key the host has no code for, such as F3, gives 0.
    const Case cases[] = {{SDLK_ESCAPE, key::Escape}, {SDLK_RETURN, key::Return}, {SDLK_SPACE, key::Space},
                          {SDLK_BACKSPACE, key::Backspace}, {SDLK_TAB, key::Tab}, {SDLK_UP, key::UpArrow},
                          {SDLK_DOWN, key::DownArrow}, {SDLK_LEFT, key::LeftArrow}, {SDLK_RIGHT, key::RightArrow},
                          {SDLK_w, 'w'}, {SDLK_7, '7'}, {SDLK_F3, 0}};
    for (const Case& c : cases) EXPECT_EQ(host_key_code(c.sdl), c.host) << SDL_GetKeyName(c.sdl);

    push_key(SDL_KEYDOWN, SDLK_d);
    push_key(SDL_KEYDOWN, SDLK_d, true);  // auto-repeat is no new press
    push_key(SDL_KEYDOWN, SDLK_F3);
    InputFrame f = step();
    EXPECT_EQ(f.keys_down, std::vector<int>{'d'});
    // A key without a host code is left out of keys_down and offered here by its SDL code instead.
    EXPECT_EQ(input.other_keys_down(), std::vector<SDL_Keycode>{SDLK_F3});
    EXPECT_GT(host.input().axis("Horizontal"), 0.0f);  // the named axes follow the held key
}

TEST_F(SdlInputTest, ResizeAndQuitReachTheFrame) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 800;
    e.window.data2 = 600;
    SDL_PushEvent(&e);
    InputFrame f = step();
    EXPECT_EQ(f.screen_width, 800);
    EXPECT_EQ(f.screen_height, 600);
    EXPECT_EQ(host.input().screen_width(), 800);
    // Checked before SDL_QUIT is pushed, so the flag is known to come from that event and not from
    // the resize.
    EXPECT_FALSE(input.quit_requested());
    SDL_Event q{};
    q.type = SDL_QUIT;
    SDL_PushEvent(&q);
    // The quit request is noticed when the queue is polled, so a step has to come between the push
    // and the check.
    step();
    EXPECT_TRUE(input.quit_requested());
}

}  // namespace
}  // namespace he::testing

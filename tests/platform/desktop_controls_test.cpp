// Keys, mouse and gamepad, pushed as SDL events, play the touch controller and
// press the scene's shown controls, with no script reading a key for it.

#include <SDL2/SDL.h>

#include <cmath>

#include "core/game_time.h"
#include "platform/desktop_controls.h"
#include "platform/sdl_input.h"
#include "screen_tap_probe.h"
#include "support/host_fixture.h"

namespace he::testing {
namespace {

class DesktopControlsTest : public HostTest {
protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        input.set_screen_size(1280, 720);
        Problems p = host.load_scene_file(std::string(HE_TEST_DATA) + "/platform/fixtures/desktop_play.json");
        ASSERT_TRUE(p.empty()) << p.format();
        step();
    }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_EVENTS); }

    static void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }
    static void key(Uint32 type, SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = k;
        e.key.keysym.mod = mod;
        push(e);
    }
    static void press_key(SDL_Keycode k) {
        key(SDL_KEYDOWN, k);
        key(SDL_KEYUP, k);
    }
    static void mouse_move(int dx, int dy) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.xrel = dx;
        e.motion.yrel = dy;
        push(e);
    }
    static void pad_axis(Uint8 axis, Sint16 value) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 7;
        e.caxis.axis = axis;
        e.caxis.value = value;
        push(e);
    }
    static void pad_button(Uint8 button) {
        SDL_Event e{};
        e.type = SDL_CONTROLLERBUTTONDOWN;
        e.cbutton.which = 7;
        e.cbutton.button = button;
        push(e);
    }
    static void window_event(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }
    // One frame as the game's loop runs it.
    InputFrame step(int frames = 1) {
        InputFrame f;
        for (int i = 0; i < frames; ++i) {
            input.poll_events([&](const SDL_Event& e) { return controls.handle(e); });
            controls.update(host, kDt);
            f = input.take_frame();
            host.step(kDt, f);
        }
        return f;
    }
    Placement& player() { return scene().find("Player")->placement(); }
    int taps(const char* probe) { return scene().find(probe)->get_part<ScreenTapProbe>()->taps; }
    bool paused() { return host.time().time_scale() == 0.0f && scene().find("Canvas/PauseMenu")->active_self(); }

    static constexpr float kDt = 1.0f / 60.0f;
    SdlInput input;
    DesktopControls controls{input};
};

TEST_F(DesktopControlsTest, KeysWalkAndTheMouseLooksThroughTheTouchController) {
    key(SDL_KEYDOWN, SDLK_w);
    step(30);  // half a second at the template's 2 m/s
    EXPECT_NEAR(player().position().z, 1.0f, 0.1f);
    EXPECT_NEAR(player().position().x, 0.0f, 0.01f);
    key(SDL_KEYUP, SDLK_w);
    key(SDL_KEYDOWN, SDLK_RIGHT);
    step(30);
    key(SDL_KEYUP, SDLK_RIGHT);
    step(10);
    EXPECT_NEAR(player().position().x, 1.0f, 0.1f);
    const float z = player().position().z;
    step(10);  // released: standing still
    EXPECT_FLOAT_EQ(player().position().z, z);

    EXPECT_TRUE(controls.mouse_looking());  // playing: the pause control is up
    mouse_move(60, 0);
    step();
    const float yaw = player().euler_angles().y;
    EXPECT_GT(yaw, 0.5f);  // moving right turns right
    EXPECT_LT(yaw, 90.0f);
    step(5);  // a still mouse gives no turn
    EXPECT_FLOAT_EQ(player().euler_angles().y, yaw);
    EXPECT_EQ(taps("Probe") + taps("MapProbe"), 0);  // no finger landed on a control
}

TEST_F(DesktopControlsTest, EscapeAndFocusLossPressThePauseControlAndTheActionKeyTheNewestPrompt) {
    press_key(SDLK_ESCAPE);
    step(3);  // the overlay is laid out in the frame it opens, and found the frame after
    EXPECT_TRUE(paused());
    EXPECT_FALSE(controls.mouse_looking());  // the overlay wants a pointer
    press_key(SDLK_ESCAPE);                  // the overlay's Resume
    step(2);
    EXPECT_FALSE(paused());

    press_key(SDLK_e);  // nothing prompted: the map button is furniture, not the action
    step(2);
    EXPECT_EQ(taps("MapProbe"), 0);
    scene().find("Canvas/ActionButton")->set_active(true);  // what the look-at prompt does
    step();
    press_key(SDLK_e);
    step(2);
    EXPECT_EQ(taps("Probe"), 1);
    pad_button(SDL_CONTROLLER_BUTTON_A);
    step(2);
    EXPECT_EQ(taps("Probe"), 2);
    EXPECT_EQ(taps("MapProbe"), 0);

    window_event(SDL_WINDOWEVENT_FOCUS_LOST);
    step(2);
    EXPECT_TRUE(paused());
    window_event(SDL_WINDOWEVENT_FOCUS_GAINED);  // coming back does not resume by itself
    step(2);
    EXPECT_TRUE(paused());
    pad_button(SDL_CONTROLLER_BUTTON_START);
    step(2);
    EXPECT_FALSE(paused());
}

TEST_F(DesktopControlsTest, FTapsTheFlashlightControlAndMTheMapsWhileTheGamePlays) {
    auto lamp_on = [&] { return scene().find("Torch/Beam")->active_self(); };
    ASSERT_FALSE(lamp_on());
    press_key(SDLK_f);
    step(2);
    EXPECT_TRUE(lamp_on());
    press_key(SDLK_f);
    step(2);
    EXPECT_FALSE(lamp_on());
    EXPECT_EQ(taps("Probe") + taps("MapProbe"), 0);
    // The mouse looks, so it cannot reach the map button; M taps it.
    press_key(SDLK_m);
    step(2);
    EXPECT_EQ(taps("MapProbe"), 1);
    EXPECT_EQ(taps("Probe"), 0);
    // With the map up, the frontmost control on it is its Close.
    scene().find("Canvas/MapClose")->set_active(true);
    step(1);
    press_key(SDLK_m);
    step(2);
    EXPECT_EQ(taps("MapCloseProbe"), 1);
    EXPECT_EQ(taps("MapProbe"), 1);
    scene().find("Canvas/MapClose")->set_active(false);

    press_key(SDLK_ESCAPE);
    step(3);
    ASSERT_TRUE(paused());
    press_key(SDLK_f);  // the overlay covers the controls: nothing to tap
    press_key(SDLK_m);
    step(2);
    EXPECT_FALSE(lamp_on());
    EXPECT_EQ(taps("MapProbe"), 1);
    EXPECT_EQ(taps("MapCloseProbe"), 1);
}

TEST_F(DesktopControlsTest, GamepadSticksWalkAndLookAndRestInTheirDeadZone) {
    pad_axis(SDL_CONTROLLER_AXIS_LEFTX, 4000);  // inside the dead zone
    step(30);
    EXPECT_FLOAT_EQ(player().position().x, 0.0f);
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up: forward
    step(30);
    EXPECT_NEAR(player().position().z, 1.0f, 0.1f);
    pad_axis(SDL_CONTROLLER_AXIS_LEFTY, 0);
    pad_axis(SDL_CONTROLLER_AXIS_RIGHTX, -32767);  // left: turns left
    step(10);
    const float yaw = player().euler_angles().y;
    EXPECT_GT(yaw, 180.0f);
    EXPECT_LT(yaw, 359.5f);
}

TEST_F(DesktopControlsTest, F11AndAltReturnAskForFullscreen) {
    press_key(SDLK_F11);
    step();
    EXPECT_TRUE(controls.take_fullscreen_toggle());
    EXPECT_FALSE(controls.take_fullscreen_toggle());
    key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT);
    InputFrame f = step();
    EXPECT_TRUE(controls.take_fullscreen_toggle());
    EXPECT_TRUE(f.keys_down.empty());  // not also the game's Return
}

}  // namespace
}  // namespace he::testing

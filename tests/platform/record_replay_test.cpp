// A play recorded from the window's input (SDL events, the desktop mapping,
// uneven frame times) replays in the runner to the very same state.

#include <SDL2/SDL.h>

#include <fstream>
#include <memory>
#include <sstream>

#include <gtest/gtest.h>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "runner/runner.h"
#include "runner/state_dump.h"
#include "runner/timeline_recorder.h"
#include "platform/desktop_controls.h"
#include "platform/sdl_input.h"
#include "support/temp_dir.h"

namespace he::testing {
namespace {

// Feeds made-up key and mouse events through SDL's queue, SdlInput and DesktopControls into a live
// Host for 120 frames, recording each frame's time step and InputFrame on the way. The recording
// is saved and run by run_command_line on the same scene, and the dump it prints must equal the
// live host's text exactly. Both runs have to start from the same state, so a change to the live
// host's set-up can break the comparison.
const std::string kDesktopScene = std::string(HE_TEST_DATA) + "/platform/fixtures/desktop_play.json";

void push_key(Uint32 type, SDL_Keycode k) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = k;
    SDL_PushEvent(&e);
}

void push_mouse_motion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

TEST(RecordReplay, ARecordedWindowPlayReplaysToTheSameDump) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    // Events already waiting in the queue would be polled in the first frame and become part of
    // the play.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    std::string played;
    TimelineRecorder recorder;
    {
        // The game's host as the runner makes it: seed 0, silent sound.
        Host host;
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        ASSERT_TRUE(host.load_scene_file(kDesktopScene).empty());
        SdlInput input;
        input.set_screen_size(1280, 720);
        DesktopControls controls(input);
        // The steps repeat every four frames: frame 5 takes entry 5 % 4 = 1, which is 1/47 s. The
        // 120 frames add up to about 2.4 s.
        const double frame_times[] = {1.0 / 60, 1.0 / 47, 1.0 / 90, 0.031};
        for (int i = 0; i < 120; ++i) {
            // Walk, turn while walking, pause and resume, walk sideways.
            if (i == 3) push_key(SDL_KEYDOWN, SDLK_w);
            if (i >= 10 && i < 20) push_mouse_motion(1, -1);
            if (i == 40) push_key(SDL_KEYUP, SDLK_w);
            if (i == 45 || i == 60) {
                push_key(SDL_KEYDOWN, SDLK_ESCAPE);
                push_key(SDL_KEYUP, SDLK_ESCAPE);
            }
            if (i == 70) push_key(SDL_KEYDOWN, SDLK_a);
            if (i == 100) push_key(SDL_KEYUP, SDLK_a);
            const double dt = frame_times[i % 4];
            input.poll_events([&](const SDL_Event& e) { return controls.handle(e); });
            controls.update(host, static_cast<float>(dt));
            InputFrame frame = input.take_frame();
            // Recording comes before the step because std::move gives the frame away to the host.
            recorder.record(dt, frame);
            host.step(static_cast<float>(dt), std::move(frame));
        }
        // The run did something worth replaying: it walked and turned.
        const Placement& player = host.scene()->find("Player")->placement();
        // Without these bounds, input that did nothing would still pass, as two idle runs also
        // give equal dumps.
        EXPECT_GT(player.position().z, 0.5f);
        EXPECT_LT(player.position().x, -0.3f);
        EXPECT_GT(player.euler_angles().y, 1.0f);
        played = format_state(dump_state(host));
    }
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(recorder.warnings().empty());

    const std::string dir = unique_temp_dir();
    const Result<void> saved = recorder.save(dir + "/play.json");
    ASSERT_TRUE(saved) << saved.error();
    std::ostringstream out, err;
    ASSERT_EQ(run_command_line({"--scene", kDesktopScene, "--timeline", dir + "/play.json", "--quiet", "--dump", "-"}, out, err), kRunOk)
        << err.str();
    EXPECT_EQ(out.str(), played);
}

}  // namespace
}  // namespace he::testing

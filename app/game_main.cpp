// haunted-escape: the game in a window. Loads the build list, starts its
// first scene and runs the host's loop at the display's rate until the
// window closes.

#include <SDL2/SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <random>
#include <string>
#include <vector>

#include "app/game_options.h"
#include "core/frame_clock.h"
#include "core/host.h"
#include "core/render/render_world.h"
#include "runner/runner.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "runner/timeline_recorder.h"
#include "platform/content_dir.h"
#include "platform/desktop_controls.h"
#include "platform/gl_context.h"
#include "platform/renderer.h"
#include "platform/sdl_input.h"

namespace {

// A seed no two launches are likely to share.
uint32_t fresh_seed() {
    std::random_device device;
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

bool has_display() {
    // SDL can still find a console back end without these, but no window the player could see.
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

constexpr const char* kNoDisplay =
    "haunted-escape: no display to open a window on; run the scenes headless with haunted-runner "
    "--build <content>/build.json (see docs/runner.md)";

}  // namespace

int main(int argc, char** argv) {
    const he::ParsedGameArgs parsed = he::parse_game_args(std::vector<std::string>(argv + 1, argv + argc));
    if (parsed.help || parsed.version) {
        std::cout << (parsed.help ? he::game_usage() : he::version_line("haunted-escape"));
        return he::kGameOk;
    }
    if (!parsed.error.empty()) {
        std::cerr << "haunted-escape: " << parsed.error << "\n\n" << he::game_usage();
        return he::kGameBadFlags;
    }
    he::GameOptions options = parsed.options;
    const auto content = he::find_content_dir(options.content);
    if (!content) {
        std::cerr << "haunted-escape: " << content.error() << '\n';
        return he::kGameBadContent;
    }
    if (options.build.empty()) options.build = *content + "/build.json";
    if (!has_display()) {
        std::cerr << kNoDisplay << '\n';
        return he::kGameNoDisplay;
    }

    auto opened = he::GlContext::create(he::ContextKind::Window, "Haunted Escape", 1280, 720);
    std::unique_ptr<he::GlContext> context = opened.take();
    // SDL falls back to drivers that draw where nobody sees: that is no display either.
    if (!context || he::GlContext::video_driver() == "offscreen" || he::GlContext::video_driver() == "dummy") {
        std::cerr << kNoDisplay;
        if (!context) std::cerr << " (" << opened.error() << ")";
        std::cerr << '\n';
        return he::kGameNoDisplay;
    }
    context->make_current();
    const bool vsync = context->set_vsync(true);
    auto made = he::Renderer::create(*content);
    std::unique_ptr<he::Renderer> renderer = made.take();
    if (!renderer) {
        std::cerr << "haunted-escape: cannot draw: " << made.error() << '\n';
        return he::kGameBadContent;
    }

    int status = he::kGameOk;
    {
        he::Host host;
        host.log().info(context->description());
        host.set_content_folder(*content);
        // Each launch draws its own loot layout; the seed is logged so a launch can be replayed.
        const uint32_t seed = options.seeded ? options.seed : fresh_seed();
        host.random().seed(seed);
        host.log().info("random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
        he::Problems problems;
        if (!host.build_list().load(options.build, problems) || !host.build_list().scene_path(0)) {
            std::cerr << "haunted-escape: cannot load the build list '" << options.build << "':\n" << problems.format();
            return he::kGameBadContent;
        }
        problems = host.load_scene_file(*host.build_list().scene_path(0));
        if (!problems.empty()) {
            std::cerr << "haunted-escape: the first scene has problems:\n" << problems.format();
            return he::kGameBadContent;
        }
        if (auto* world = host.service<he::RenderWorld>()) world->debug_lines().set_enabled(options.debug_lines);

        he::SdlInput input(context->window());
        input.set_mouse_as_touch(options.mouse_touch);
        // Pads are optional: without the subsystem the keyboard and mouse still play.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) host.log().warning(std::string("no gamepads: ") + SDL_GetError());
        he::DesktopControls controls(input);
        bool fullscreen = false;
        auto set_fullscreen = [&](bool on) {
            if (SDL_SetWindowFullscreen(context->window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen = on;
            else host.log().warning(std::string("cannot switch fullscreen: ") + SDL_GetError());
        };
        if (options.fullscreen) set_fullscreen(true);
        he::TimelineRecorder recorder;
        // Without vsync the loop waits on its own, one display refresh a frame.
        SDL_DisplayMode mode;
        const int refresh = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
        const Uint64 frequency = SDL_GetPerformanceFrequency();
        auto seconds_now = [frequency] {
            return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(frequency);
        };
        // Capped against stalls (a dragged window, a breakpoint); loading a scene is not game time.
        he::FrameClock clock(seconds_now(), host.scene_epoch());
        while (true) {
            const double now = seconds_now();
            const float dt = static_cast<float>(clock.begin(now));

            // Mouse look, keys and pads first, so they become fingers of this frame.
            input.poll_events([&](const SDL_Event& e) { return !options.mouse_touch && controls.handle(e); });
            if (input.quit_requested()) break;
            if (!options.mouse_touch) controls.update(host, dt);
            he::InputFrame frame = input.take_frame();
            for (SDL_Keycode k : input.other_keys_down())
                if (k == SDLK_F3)
                    if (auto* world = host.service<he::RenderWorld>()) world->debug_lines().set_enabled(!world->debug_lines().enabled());
            if (controls.take_fullscreen_toggle()) set_fullscreen(!fullscreen);

            if (!options.record.empty()) recorder.record(dt, frame);
            host.step(dt, std::move(frame));
            input.apply_cursor(host.input());

            int w = 0, h = 0;
            context->drawable_size(w, h);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
            renderer->draw(host, w, h);
            context->swap();
            clock.end(host.scene_epoch(), seconds_now());
            if (!vsync) {
                const double spent = seconds_now() - now;
                const double wait = 1.0 / refresh - spent;
                if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
        }
        if (!options.record.empty()) {
            for (const std::string& w : recorder.warnings()) std::cerr << "haunted-escape: recording: " << w << '\n';
            if (const auto saved = recorder.save(options.record); !saved) {
                std::cerr << "haunted-escape: " << saved.error() << '\n';
                status = he::kGameBadContent;
            } else {
                std::cerr << "haunted-escape: recorded " << recorder.frames() << " frames to '" << options.record << "'\n";
            }
        }
    }
    // GL objects go before their context.
    renderer.reset();
    context.reset();
    SDL_Quit();
    return status;
}

// haunted-escape: the game in a window. Loads the build list, starts its
// first scene and runs the host's loop at the display's rate until the
// window closes.

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <iostream>
#include <random>
#include <string>

#include "core/frame_clock.h"
#include "core/host.h"
#include "core/render/render_world.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "core/ui/ui_layer.h"
#include "platform/gl_context.h"
#include "platform/renderer.h"
#include "platform/sdl_input.h"

namespace {

constexpr const char* kUsage =
    "usage: haunted-escape [--build FILE] [--content DIR] [--mouse-touch] [--debug-lines] [--seed N]\n"
    "\n"
    "  --build FILE   the build list to play (default: the content folder's build.json)\n"
    "  --content DIR  where glTF meshes, UI pictures and the font are found\n"
    "  --mouse-touch  drag with the left mouse button as a finger (plays the touch controls on a desktop)\n"
    "  --debug-lines  start with the scene's debug lines shown (F3 toggles them)\n"
    "  --seed N       replay a launch's random draws (the loot layout...); by default each launch draws afresh\n";

struct GameOptions {
    std::string content = HE_DEFAULT_CONTENT_DIR;
    std::string build;
    bool mouse_touch = false;
    bool debug_lines = false;
    bool seeded = false;
    uint32_t seed = 0;
};

bool parse_seed(const std::string& text, uint32_t& seed) {
    try {
        size_t used = 0;
        const unsigned long v = std::stoul(text, &used);
        if (used != text.size() || v > 0xffffffffUL) return false;
        seed = static_cast<uint32_t>(v);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// A seed no two launches are likely to share.
uint32_t fresh_seed() {
    std::random_device device;
    const auto ticks = static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
}

// False after printing why the command line is wrong.
bool parse(int argc, char** argv, GameOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--mouse-touch") o.mouse_touch = true;
        else if (a == "--debug-lines") o.debug_lines = true;
        else if ((a == "--build" || a == "--content") && i + 1 < argc) (a == "--build" ? o.build : o.content) = argv[++i];
        else if (a == "--seed" && i + 1 < argc && parse_seed(argv[i + 1], o.seed)) o.seeded = true, ++i;
        else {
            std::cerr << (a == "--help" || a == "-h" ? "" : "haunted-escape: unknown argument '" + a + "'\n\n") << kUsage;
            return false;
        }
    }
    if (o.build.empty()) o.build = o.content + "/build.json";
    return true;
}

bool has_display() {
    // SDL can still find a console back end without these, but no window the player could see.
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

constexpr const char* kNoDisplay =
    "haunted-escape: no display to open a window on; run the scenes headless with build/dev/app/haunted-runner "
    "--build content/build.json (see docs/runner.md)";

}  // namespace

int main(int argc, char** argv) {
    GameOptions options;
    if (!parse(argc, argv, options)) return 2;
    if (!has_display()) {
        std::cerr << kNoDisplay << '\n';
        return 1;
    }

    std::string error;
    auto context = he::GlContext::create(he::ContextKind::Window, "Haunted Escape", 1280, 720, error);
    // SDL falls back to drivers that draw where nobody sees: that is no display either.
    if (!context || he::GlContext::video_driver() == "offscreen" || he::GlContext::video_driver() == "dummy") {
        std::cerr << kNoDisplay << (context ? "" : " (" + error + ")") << '\n';
        return 1;
    }
    context->make_current();
    const bool vsync = context->set_vsync(true);
    auto renderer = he::Renderer::create(options.content, error);
    if (!renderer) {
        std::cerr << "haunted-escape: cannot draw: " << error << '\n';
        return 1;
    }

    {
        he::Host host;
        host.log().info(context->description());
        // Each launch draws its own loot layout; the seed is logged so a launch can be replayed.
        const uint32_t seed = options.seeded ? options.seed : fresh_seed();
        host.random().seed(seed);
        host.log().info("random seed " + std::to_string(seed) + " (replay with --seed " + std::to_string(seed) + ")");
        he::Problems problems;
        if (!host.build_list().load(options.build, problems) || !host.build_list().scene_path(0)) {
            std::cerr << "haunted-escape: cannot load the build list '" << options.build << "':\n" << problems.format();
            return 1;
        }
        problems = host.load_scene_file(*host.build_list().scene_path(0));
        if (!problems.empty()) {
            std::cerr << "haunted-escape: the first scene has problems:\n" << problems.format();
            return 1;
        }
        if (auto* world = host.service<he::RenderWorld>()) world->debug_lines().set_enabled(options.debug_lines);

        he::SdlInput input(context->window());
        input.set_mouse_as_touch(options.mouse_touch);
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
            he::InputFrame frame = input.poll_frame();
            if (input.quit_requested()) break;
            // F switches the flashlight by pressing its screen control, as a tap on it would.
            if (std::find(frame.keys_down.begin(), frame.keys_down.end(), 'f') != frame.keys_down.end())
                if (he::SceneObject* light = host.scene() ? host.scene()->find("HUD/LightButton") : nullptr)
                    host.service<he::UILayer>()->press(*light);
            for (SDL_Keycode k : input.other_keys_down())
                if (k == SDLK_F3)
                    if (auto* world = host.service<he::RenderWorld>()) world->debug_lines().set_enabled(!world->debug_lines().enabled());

            const double now = seconds_now();
            host.step(clock.begin(now), std::move(frame));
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
    }
    // GL objects go before their context.
    renderer.reset();
    context.reset();
    SDL_Quit();
    return 0;
}

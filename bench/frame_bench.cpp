// One frame of the player-and-ghost scene at 1280 x 720 on Mesa's software renderer,
// split into its two halves: the host's step (the player's and the ghost's
// scripts, physics, navigation, the UI's layout and routing) and the drawing
// (scene, lights, fog, then the UI with its text). The baseline is a frame
// that only clears the screen, so the drawing's ratio says what the scene
// itself costs on this machine.
// Run: build/dev/bench/bench_frame_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "enemy/enemy_control.h"
#include "platform/offscreen_renderer.h"
#include "support/best_real_times.h"

namespace he {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// The player-and-ghost scene as the game ships it, with the player in the
// ghost's view so that every frame is a chase frame.
struct FrameScene {
    Host host;
    std::unique_ptr<OffscreenRenderer> renderer;

    FrameScene() {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        InputFrame screen;
        screen.screen_width = kWidth;
        screen.screen_height = kHeight;
        host.input().begin_frame(screen, kFrame);
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/ghost_house.json");
        if (!p.empty()) std::fprintf(stderr, "%s", p.format().c_str());
        Scene& scene = *host.scene();
        scene.find("Player")->placement().set_position({-32.6f, 1.18f, 0.0f});
        // It hunts all run long and never ends the frame loop with a kill.
        scene.find("Ghost")->get_part<enemy_control>()->AttacckDistance = 0;

        auto made = OffscreenRenderer::create(HE_CONTENT_DIR);
        renderer = made.take();
        if (!renderer) std::fprintf(stderr, "no offscreen renderer: %s\n", made.error().c_str());
        // Settle: first frames, navigation bake, texture and font uploads.
        for (int i = 0; i < 30; ++i) step();
        if (renderer) renderer->draw(host, kWidth, kHeight);
        // Scripts that fail every frame would time their error path, not their work.
        for (const LogEntry& e : host.log().entries())
            if (e.level != LogLevel::Info) std::fprintf(stderr, "frame scene: [%s] %s (%s)\n", to_string(e.level), e.text.c_str(), e.context.c_str());
    }
    void step() {
        InputFrame f;
        f.screen_width = kWidth;
        f.screen_height = kHeight;
        host.step(kFrame, f);
    }
};

FrameScene& frame_scene() {
    static FrameScene s;
    return s;
}

void BM_Frame_Scripts(benchmark::State& state) {
    FrameScene& s = frame_scene();
    for (auto _ : state) s.step();
    state.counters["errors"] = static_cast<double>(s.host.log().count(LogLevel::Error));
    for (const LogEntry& e : s.host.log().entries())
        if (e.level == LogLevel::Error) {
            std::fprintf(stderr, "frame scene: first error: %s (%s)\n", e.text.c_str(), e.context.c_str());
            break;
        }
}

void BM_Frame_Drawing(benchmark::State& state) {
    FrameScene& s = frame_scene();
    if (!s.renderer) return state.SkipWithError("no offscreen renderer");
    for (auto _ : state) s.renderer->draw(s.host, kWidth, kHeight);
    state.counters["renderers"] = s.renderer->renderer().scene().drawn();
}

// The baseline: the same framebuffer cleared and finished, nothing drawn.
void BM_Frame_ClearOnly(benchmark::State& state) {
    FrameScene& s = frame_scene();
    if (!s.renderer) return state.SkipWithError("no offscreen renderer");
    Host empty;
    empty.log().set_echo(false);
    empty.new_scene("Empty");
    for (auto _ : state) s.renderer->draw(empty, kWidth, kHeight);
}

}  // namespace
}  // namespace he

// Real time: GL work runs on Mesa's threads, which process CPU time would miss.
BENCHMARK(he::BM_Frame_Scripts)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(he::BM_Frame_Drawing)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(he::BM_Frame_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char** argv) {
    // No sound card on the machines this runs on: the silent device, without the noise of trying.
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    he::bench::BestRealTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double scripts = reporter.best("he::BM_Frame_Scripts"), drawing = reporter.best("he::BM_Frame_Drawing"),
                 clear = reporter.best("he::BM_Frame_ClearOnly");
    std::printf("frame at %dx%d: scripts %.3f ms + drawing %.2f ms = %.2f ms (%.0f fps); clearing alone %.2f ms, drawing / clearing %.1f\n",
                he::kWidth, he::kHeight, scripts, drawing, scripts + drawing, 1000.0 / (scripts + drawing), clear,
                clear > 0 ? drawing / clear : 0.0);
    benchmark::Shutdown();
    return 0;
}

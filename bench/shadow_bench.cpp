// The game scene at 1280 x 720 on Mesa's software renderer, seen from the
// spawn with the flashlight on: one frame drawn with the flashlight's shadow
// map against the same frame with shadows off. Prints frames per second of
// the shadowed frame (host step plus drawing), the share of the frame the
// shadows take, and the ratio of the two drawings; each side takes the best
// of its repetitions. Then the CPU time one drawing costs over all of the
// process's threads, which swings less with the machine's load than the
// frame rate does. LP_NUM_THREADS=0 draws on the calling thread alone.
// Run: build/dev/bench/bench_shadow_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/scene.h"
#include "core/scene_object.h"
#include "platform/offscreen_renderer.h"
#include "platform/scene_renderer.h"
#include "support/best_real_times.h"

namespace he {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

struct GameScene {
    Host host;
    std::unique_ptr<OffscreenRenderer> renderer;

    GameScene() {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        if (!p.empty()) std::fprintf(stderr, "%s", p.format().c_str());
        auto made = OffscreenRenderer::create(HE_CONTENT_DIR);
        renderer = made.take();
        if (!renderer) std::fprintf(stderr, "no offscreen renderer: %s\n", made.error().c_str());
        // Settle: the first objective, navigation bake, texture and font uploads.
        for (int i = 0; i < 90; ++i) step();
        if (renderer) renderer->draw(host, kWidth, kHeight);
        if (!host.scene()) std::fprintf(stderr, "game scene: no scene after settling\n");
        // A frame that fails or warns every frame would time its error path, not the look.
        for (const LogEntry& e : host.log().entries())
            if (e.level != LogLevel::Info) std::fprintf(stderr, "game scene: [%s] %s (%s)\n", to_string(e.level), e.text.c_str(), e.context.c_str());
    }
    void step() {
        InputFrame f;
        f.screen_width = kWidth;
        f.screen_height = kHeight;
        host.step(kFrame, f);
    }
    SceneRenderer& scene_renderer() { return renderer->renderer().scene(); }
};

// Made on first use and ended by main() before the program exits: a host torn
// down by the exit handlers would meet thread-local buffers already gone.
std::unique_ptr<GameScene> the_scene;
GameScene& game_scene() {
    if (!the_scene) the_scene = std::make_unique<GameScene>();
    return *the_scene;
}

void BM_Game_Step(benchmark::State& state) {
    GameScene& s = game_scene();
    for (auto _ : state) s.step();
}

double best_cpu_shadows = 0, best_cpu_flat = 0;  // least CPU time of a drawing over the repetitions

double process_cpu_ms() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// How many times llvmpipe's rasterizer threads went to sleep, summed over
// them, with how many there are: each scene handed to them wakes every one,
// so the count per thread per drawing is about the scenes a drawing flushes
// (and more when a thread waits at a barrier mid-scene).
struct RasterizerSleeps {
    long switches = 0;
    int threads = 0;
};
RasterizerSleeps rasterizer_sleeps() {
    RasterizerSleeps r;
    std::error_code ec;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", ec)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (!std::getline(comm, name) || name.rfind("llvmpipe", 0) != 0) continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0) r.switches += std::stol(line.substr(24));
        ++r.threads;
    }
    return r;
}

void draw_with_shadows(benchmark::State& state, bool shadows) {
    GameScene& s = game_scene();
    if (!s.renderer) return state.SkipWithError("no offscreen renderer");
    s.scene_renderer().set_shadows_enabled(shadows);
    // The whole process's CPU time, Mesa's threads included: what a frame costs
    // whatever else the machine runs, where real time swings with the load.
    const double cpu_before = process_cpu_ms();
    const RasterizerSleeps sleeps_before = rasterizer_sleeps();
    for (auto _ : state) s.renderer->draw(s.host, kWidth, kHeight);
    const double cpu = (process_cpu_ms() - cpu_before) / static_cast<double>(state.iterations());
    const RasterizerSleeps sleeps = rasterizer_sleeps();
    if (sleeps.threads > 0)
        state.counters["sleeps"] = static_cast<double>(sleeps.switches - sleeps_before.switches) / sleeps.threads /
                                   static_cast<double>(state.iterations());
    state.counters["cpu_ms"] = cpu;
    double& best = shadows ? best_cpu_shadows : best_cpu_flat;
    if (best == 0 || cpu < best) best = cpu;
    state.counters["shadow_map"] = s.scene_renderer().drew_shadows();
    state.counters["lamp_pairs"] = s.scene_renderer().light_choice().lamp_pairs();
    const SceneRenderer::Counts& n = s.scene_renderer().counts();
    for (const auto& [name, pass] : {std::pair{"shadow", n.shadow}, std::pair{"depth", n.depth}, std::pair{"lit", n.lit}}) {
        state.counters[std::string(name) + "_draws"] = pass.draws;
        state.counters[std::string(name) + "_calls"] = pass.calls;
        state.counters[std::string(name) + "_tris"] = static_cast<double>(pass.triangles);
        state.counters[std::string(name) + "_culled"] = pass.culled;
    }
    s.scene_renderer().set_shadows_enabled(true);
}
void BM_Game_DrawShadows(benchmark::State& state) { draw_with_shadows(state, true); }
void BM_Game_DrawNoShadows(benchmark::State& state) { draw_with_shadows(state, false); }

}  // namespace
}  // namespace he

// Real time: GL work runs on Mesa's threads, which process CPU time would miss.
BENCHMARK(he::BM_Game_Step)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(3);
BENCHMARK(he::BM_Game_DrawShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(he::BM_Game_DrawNoShadows)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

int main(int argc, char** argv) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    he::bench::BestRealTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double step = reporter.best("he::BM_Game_Step"), lit = reporter.best("he::BM_Game_DrawShadows"),
                 flat = reporter.best("he::BM_Game_DrawNoShadows");
    const double frame = step + lit;
    std::printf("game frame at %dx%d with the flashlight's shadows: step %.3f ms + drawing %.2f ms = %.2f ms (%.0f fps); "
                "shadows %.0f%% of the frame; drawing with shadows / without %.2f\n",
                he::kWidth, he::kHeight, step, lit, frame, frame > 0 ? 1000.0 / frame : 0.0,
                frame > 0 ? 100.0 * (lit - flat) / frame : 0.0, flat > 0 ? lit / flat : 0.0);
    std::printf("CPU time of a drawing over all threads: %.1f ms with shadows, %.1f ms without\n", he::best_cpu_shadows, he::best_cpu_flat);
    std::fflush(stdout);
    he::the_scene.reset();
    benchmark::Shutdown();
    return 0;
}

// One frame of the demo room at 1280 x 720 on Mesa's software renderer,
// split into its two halves: the host's step (the player's and the ghost's
// scripts, physics, navigation, the UI's layout and routing) and the drawing
// (scene, lights, fog, then the UI with its text). The baseline is a frame
// that only clears the screen, so the drawing's ratio says what the scene
// itself costs on this machine.
// Run: build/dev/bench/bench_frame_bench

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>
#include <memory>
#include <string>

#include "controls/player_controller.h"
#include "core/audio/sound_source.h"
#include "core/animation/animator.h"
#include "core/host.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/character_mover.h"
#include "core/physics/colliders.h"
#include "core/scene_object.h"
#include "core/ui/button.h"
#include "core/ui/canvas.h"
#include "core/ui/image.h"
#include "core/ui/label.h"
#include "core/ui/ui_rect.h"
#include "enemy/enemy_control.h"
#include "platform/offscreen_renderer.h"

namespace he {
namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr float kFrame = 1.0f / 60.0f;

// A screen control under `parent`: a rectangle anchored at the canvas centre.
SceneObject& control(Scene& scene, SceneObject& parent, const char* name, Vec2 at, Vec2 size) {
    SceneObject& o = scene.create_object(name, &parent);
    auto& r = o.add_part<UIRect>();
    r.set_anchored_position(at);
    r.set_size_delta(size);
    return o;
}

// The demo room with the game's player and ghost scripts on it and the
// in-game UI: the day counter, its caption, and the two look/move pads.
struct FrameScene {
    Host host;
    std::unique_ptr<OffscreenRenderer> renderer;

    FrameScene() {
        host.log().set_echo(false);
        InputFrame screen;
        screen.screen_width = kWidth;
        screen.screen_height = kHeight;
        host.input().begin_frame(screen, kFrame);
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/demo.json");
        if (!p.empty()) std::fprintf(stderr, "%s", p.format().c_str());
        Scene& scene = *host.scene();

        // The room is solid, so the ghost's sight rays stop at walls and it has a floor to walk on.
        for (const char* wall : {"House/Floor", "House/Walls/North", "House/Walls/East", "House/Walls/West",
                                 "House/Walls/South/Left", "House/Walls/South/Right", "House/Walls/South/Lintel"})
            scene.find(wall)->add_part<BoxCollider>();
        SceneObject& player = *scene.find("Player");
        auto& mover = player.add_part<CharacterMover>();
        auto& pc = player.add_part<PlayerController>();
        pc.characterController.reset(&mover);
        pc.fpCameraTransform.reset(&scene.find("Player/Camera")->placement());
        pc.cameraSensitivity = 10;
        pc.moveSpeed = 2;
        pc.moveInputDeadZone = 10;

        SceneObject& ghost = *scene.find("Ghost");
        ghost.add_part<Animator>();
        auto& chase = ghost.add_part<SoundSource>();
        auto& agent = ghost.add_part<NavAgent>();
        auto& ec = ghost.add_part<enemy_control>();
        ec.target.reset(&player.placement());
        ec.enemyAgent.reset(&agent);
        ec.ChasingSnd.reset(&chase);
        ec.Bear.reset(&scene.create_object("Bear"));  // what a chase that times out puts away
        ec.AttacckDistance = 0;  // it hunts all run long and never ends the frame loop with a kill

        SceneObject& canvas = scene.create_object("Canvas");
        canvas.add_part<Canvas>();
        canvas.add_part<UIRect>();
        auto& day = control(scene, canvas, "Day", {0, 300}, {300, 60}).add_part<Label>();
        day.set_text("1");
        day.set_font_size(48);
        day.set_alignment(TextAlignment::MiddleCenter);
        auto& caption = control(scene, canvas, "Caption", {0, 240}, {900, 50}).add_part<Label>();
        caption.set_text("Find the way out before the ghost finds you");
        caption.set_font_size(28);
        caption.set_alignment(TextAlignment::MiddleCenter);
        for (const char* pad : {"MovePad", "LookPad"}) {
            SceneObject& o = control(scene, canvas, pad, {pad[0] == 'M' ? -450.0f : 450.0f, -220}, {220, 220});
            o.add_part<Image>().set_color({1, 1, 1, 0.15f});
        }
        SceneObject& pause = control(scene, canvas, "Pause", {560, 300}, {120, 60});
        pause.add_part<Image>().set_color({0.2f, 0.05f, 0.05f, 0.8f});
        pause.add_part<Button>();
        control(scene, pause, "Text", {0, 0}, {120, 60}).add_part<Label>().set_text("Pause");

        std::string error;
        renderer = OffscreenRenderer::create(HE_CONTENT_DIR, error);
        if (!renderer) std::fprintf(stderr, "no offscreen renderer: %s\n", error.c_str());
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
BENCHMARK(he::BM_Frame_Scripts)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(he::BM_Frame_Drawing)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(he::BM_Frame_ClearOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

// Keeps each benchmark's real time per iteration, for the summary line.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) ms_[r.run_name.function_name] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double ms(const std::string& name) const {
        auto it = ms_.find(name);
        return it == ms_.end() ? 0.0 : it->second;
    }

private:
    std::map<std::string, double> ms_;
};

int main(int argc, char** argv) {
    // No sound card on the machines this runs on: the silent device, without the noise of trying.
    setenv("ALSOFT_DRIVERS", "null", 0);
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double scripts = reporter.ms("he::BM_Frame_Scripts"), drawing = reporter.ms("he::BM_Frame_Drawing"),
                 clear = reporter.ms("he::BM_Frame_ClearOnly");
    std::printf("frame at %dx%d: scripts %.3f ms + drawing %.2f ms = %.2f ms (%.0f fps); clearing alone %.2f ms, drawing / clearing %.1f\n",
                he::kWidth, he::kHeight, scripts, drawing, scripts + drawing, 1000.0 / (scripts + drawing), clear,
                clear > 0 ? drawing / clear : 0.0);
    benchmark::Shutdown();
    return 0;
}

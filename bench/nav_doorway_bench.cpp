// The game scene's doorways: the navigation service's look at its doors and
// gate in a frame where none moved, and a door swung open or shut (its
// doorway polygons opened or closed, the ghost re-planned), against baking
// the whole level again, which is what following the doors would cost
// without them. A swing may cost at most a hundredth of a bake.
// Run: build/dev/bench/bench_nav_doorway_bench

#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/navigation/navigation.h"
#include "support/ratio_report.h"

namespace he {
namespace {

struct GameScene {
    GameScene() {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        if (!p.empty()) throw std::runtime_error(p.format());
        host.step(1.0f / 60.0f);
        door = &host.scene()->find("Mechanisms/Doors/MainDoor")->placement();
        if (!nav().mesh() || nav().mesh()->doorway_polys().empty()) throw std::runtime_error("no doorways baked");
    }
    Navigation& nav() { return *host.service<Navigation>(); }
    Host host;
    Placement* door = nullptr;
};

void BM_Doorways_NoneMoved(benchmark::State& state) {
    GameScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.nav().update_doorways());
}

void BM_Doorways_ADoorSwings(benchmark::State& state) {
    GameScene s;
    bool open = false;
    for (auto _ : state) {
        open = !open;
        s.door->set_rotation(angle_axis(open ? 70.0f : 0.0f, axis::up));
        if (!s.nav().update_doorways()) state.SkipWithError("the swing changed no doorway");
    }
}

void BM_Doorways_RebakeInstead(benchmark::State& state) {
    GameScene s;
    for (auto _ : state) benchmark::DoNotOptimize(s.nav().bake_scene());
}

}  // namespace
}  // namespace he

BENCHMARK(he::BM_Doorways_NoneMoved);
BENCHMARK(he::BM_Doorways_ADoorSwings);
BENCHMARK(he::BM_Doorways_RebakeInstead)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return he::bench::run_with_ratios(argc, argv,
                                      {{"he::BM_Doorways_ADoorSwings", "he::BM_Doorways_RebakeInstead", 0.01}});
}

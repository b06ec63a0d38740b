// The ghost's frame tick on the game scene with 3,000 pending "Gaya" calls
// (a 50 s chase at 60 frames a second), against the same tick with none, in
// one run: the pending calls may add at most 20 %.
// Run: build/dev/bench/bench_ghost_bench

#include <benchmark/benchmark.h>

#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/hook_dispatch.h"
#include "enemy/enemy_control.h"
#include "support/ratio_report.h"

namespace he {
namespace {

// The game scene with the player in the ghost's view but out of its reach,
// so every tick is a chase frame (ray, distance, angle, destination, Gaya).
struct ChaseScene {
    ChaseScene() {
        host.log().set_echo(false);
        host.service<Audio>()->set_device(std::make_unique<NullAudioDevice>());
        Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/ghost_house.json");
        if (!p.empty()) throw std::runtime_error(p.format());
        ghost = host.scene()->find("Ghost")->get_part<enemy_control>();
        host.scene()->find("Player")->placement().set_position({-32.6f, 1.18f, 5.0f});
        host.step(1.0f / 60.0f);
        if (!ghost->AwareOFPlayer) throw std::runtime_error("the ghost does not see the player");
    }
    Host host;
    enemy_control* ghost = nullptr;
};

constexpr float kFrame = 1.0f / 60.0f;

// One frame of the ghost: the clock moves, its frame tick runs (which asks
// for one more "Gaya"), and whatever fell due runs.
void ghost_frame(ChaseScene& s) {
    s.host.time().begin_frame(kFrame);
    HookDispatch::frame(*s.ghost);
    s.host.scene()->scheduler().run_due(s.host.time().now(), [] { return true; });
}

void BM_GhostTick_NoPendingCalls(benchmark::State& state) {
    ChaseScene s;
    for (auto _ : state) {
        ghost_frame(s);
        s.host.scene()->scheduler().clear();  // the tick's own request goes: none stays pending
    }
}

void BM_GhostTick_3000PendingCalls(benchmark::State& state) {
    ChaseScene s;
    // A long chase's steady state: requests spread over the next 50 s, one
    // falling due in each frame as the tick adds one.
    for (int i = 0; i < 3000; ++i) s.ghost->delayed_call("Gaya", 50.0f * static_cast<float>(i) / 3000.0f);
    for (auto _ : state) ghost_frame(s);
    state.counters["pending"] = static_cast<double>(s.host.scene()->scheduler().pending());
}

}  // namespace
}  // namespace he

BENCHMARK(he::BM_GhostTick_NoPendingCalls);
BENCHMARK(he::BM_GhostTick_3000PendingCalls);

int main(int argc, char** argv) {
    return he::bench::run_with_ratios(argc, argv,
                                      {{"he::BM_GhostTick_3000PendingCalls", "he::BM_GhostTick_NoPendingCalls", 1.2}});
}

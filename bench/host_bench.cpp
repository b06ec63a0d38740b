// The host's own costs, each against a bare baseline measured in the same run:
//   - a frame with 3,000 pending delayed calls of one name and one new request
//     per frame, against a bare binary heap doing the same pushes and pops;
//   - a frame tick of 1,000 scripts, against a bare loop of virtual calls;
//   - the same among 3,000 scripts without a frame hook, against the bare
//     loop over its 1,000 ticking ones.
// Run: build/dev/bench/bench_host_bench

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <queue>
#include <vector>

#include "core/host.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "support/ratio_report.h"

namespace he {

// Outside the anonymous namespace on purpose: a class the compiler can see is
// never derived from turns the baseline's "virtual" call into an inlined
// increment, and the baseline would no longer be a loop of virtual calls.
class Ticker : public SceneScript {
public:
    int count = 0;
    static void describe(ClassBuilder<Ticker>& c) { c.operation("Gaya", &Ticker::Gaya); }
    void Gaya() { ++count; }
    // The same work as the frame hook, for the bare baseline.
    virtual void bare_tick() { ++count; }

private:
    void on_frame() override { ++count; }
};
HE_REGISTER_SCRIPT(Ticker);

namespace {

// A script with no frame hook: the host learns to skip it.
class Idle : public SceneScript {
public:
    static void describe(ClassBuilder<Idle>&) {}
};
HE_REGISTER_SCRIPT(Idle);

constexpr float kFrame = 1.0f / 60.0f;

void BM_DelayedCalls_Host(benchmark::State& state) {
    Host host;
    host.log().set_echo(false);
    Scene& scene = host.new_scene();
    auto& script = scene.create_object("Ghost").add_part<Ticker>();
    // Steady state: every frame one call falls due and one is requested 50 s ahead.
    for (int i = 0; i < 3000; ++i) script.delayed_call("Gaya", 50.0f * i / 3000.0f);
    // The scheduler's share of a frame: the clock advances, one request, the due calls run.
    for (auto _ : state) {
        host.time().begin_frame(kFrame);
        script.delayed_call("Gaya", 50.0f);
        scene.scheduler().run_due(host.time().now(), [] { return true; });
    }
    benchmark::DoNotOptimize(script.count);
}

struct BareEntry {
    double due;
    uint64_t seq;
    void* target;
    bool operator>(const BareEntry& o) const { return due != o.due ? due > o.due : seq > o.seq; }
};

void BM_DelayedCalls_BareHeap(benchmark::State& state) {
    std::priority_queue<BareEntry, std::vector<BareEntry>, std::greater<>> heap;
    uint64_t seq = 0;
    int count = 0;
    double now = 0;
    for (int i = 0; i < 3000; ++i) heap.push({50.0 * i / 3000.0, seq++, &count});
    for (auto _ : state) {
        heap.push({now + 50.0, seq++, &count});
        now += kFrame;
        while (!heap.empty() && heap.top().due <= now) {
            ++*static_cast<int*>(heap.top().target);
            heap.pop();
        }
    }
    benchmark::DoNotOptimize(count);
}

// One scene of 1,000 ticking scripts shared by both measurements, so that
// they walk exactly the same objects in the same memory.
struct ThousandScripts {
    ThousandScripts() {
        host.log().set_echo(false);
        Scene& scene = host.new_scene();
        for (int i = 0; i < 1000; ++i) scene.create_object("S").add_part<Ticker>();
        host.step(kFrame);  // first frames done
        for (SceneScript* s : scene.scripts()) tickers.push_back(static_cast<Ticker*>(s));
    }
    static ThousandScripts& get() {
        static ThousandScripts scene;
        return scene;
    }
    Host host;
    std::vector<Ticker*> tickers;
};

void BM_FrameTick_Host(benchmark::State& state) {
    Host& host = ThousandScripts::get().host;
    for (auto _ : state) host.frame_tick();
}

// The same 1,000 ticking scripts among 3,000 without a frame hook, as in a
// real scene where most scripts only react to taps, triggers and calls.
struct MixedScripts {
    MixedScripts() {
        host.log().set_echo(false);
        Scene& scene = host.new_scene();
        for (int i = 0; i < 1000; ++i) {
            scene.create_object("S").add_part<Ticker>();
            for (int k = 0; k < 3; ++k) scene.create_object("I").add_part<Idle>();
        }
        host.step(kFrame);
        host.step(kFrame);  // the idle ones learnt to be skipped
        for (SceneScript* s : scene.scripts())
            if (auto* t = dynamic_cast<Ticker*>(s)) tickers.push_back(t);
    }
    static MixedScripts& get() {
        static MixedScripts scene;
        return scene;
    }
    Host host;
    std::vector<Ticker*> tickers;
};

void BM_FrameTick_HostAmongIdle(benchmark::State& state) {
    Host& host = MixedScripts::get().host;
    for (auto _ : state) host.frame_tick();
}

// The baseline: a bare loop of virtual calls over the same script objects.
void BM_FrameTick_BareVirtualLoop(benchmark::State& state) {
    const std::vector<Ticker*>& objects = ThousandScripts::get().tickers;
    for (auto _ : state) {
        for (Ticker* o : objects) o->bare_tick();
        benchmark::ClobberMemory();
    }
}

// Its baseline: the bare loop over the same 1,000 ticking scripts of that scene.
// The host walks four times as many entries (one byte each for the idle
// ones, which it never visits), hence the looser limit.
void BM_FrameTick_BareVirtualLoopAmongIdle(benchmark::State& state) {
    const std::vector<Ticker*>& objects = MixedScripts::get().tickers;
    for (auto _ : state) {
        for (Ticker* o : objects) o->bare_tick();
        benchmark::ClobberMemory();
    }
}

}  // namespace
}  // namespace he

BENCHMARK(he::BM_DelayedCalls_Host);
BENCHMARK(he::BM_DelayedCalls_BareHeap);
BENCHMARK(he::BM_FrameTick_Host);
BENCHMARK(he::BM_FrameTick_BareVirtualLoop);
BENCHMARK(he::BM_FrameTick_HostAmongIdle);
BENCHMARK(he::BM_FrameTick_BareVirtualLoopAmongIdle);

int main(int argc, char** argv) {
    return he::bench::run_with_ratios(argc, argv,
                                      {{"he::BM_DelayedCalls_Host", "he::BM_DelayedCalls_BareHeap", 2.0},
                                       {"he::BM_FrameTick_Host", "he::BM_FrameTick_BareVirtualLoop", 1.5},
                                       {"he::BM_FrameTick_HostAmongIdle", "he::BM_FrameTick_BareVirtualLoopAmongIdle", 2.5}});
}

// Loading and tearing down scenes, and what the game scene costs once loaded:
// - a scene of one 10,000-vertex mesh collider written on one line against
//   the same file pretty-printed (at most 1.5x);
// - loading then replacing a scene of 50,000 box colliders against one of
//   50,000 plain objects (at most 10x), and the growth of the colliders'
//   cost from 10,000 to 50,000 (at most 6x: linear would be 5); each prints
//   the heap allocations it made per object (ours and Bullet's), since
//   freeing many small blocks is most of what a replace costs;
// - the game scene's host step (scripts, physics, UI; no drawing) against
//   ghost_house's, each per object;
// - the first frame after loading the game scene: under 16 ms.
// Run: build/dev/bench/bench_scene_load_bench

#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/host.h"
#include "core/physics/colliders.h"
#include "core/scene_object.h"
#include "support/ratio_report.h"

namespace {

// Every allocation of this program, counted: through operator new (ours)
// and through Bullet's allocator (its shapes, proxies and tree nodes).
std::atomic<size_t> allocations{0};

void* counted_alloc(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* counted_bullet_alloc(size_t size) { return counted_alloc(size); }
void counted_bullet_free(void* p) { std::free(p); }

}  // namespace

void* operator new(size_t size) { return counted_alloc(size); }
void* operator new[](size_t size) { return counted_alloc(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

namespace {

constexpr float kFrame = 1.0f / 60.0f;

he::InputFrame screen() {
    he::InputFrame f;
    f.screen_width = 1280;
    f.screen_height = 720;
    return f;
}

// A height field of 100 x 100 vertices as one mesh collider, on one line or pretty-printed.
std::string mesh_scene(bool one_line) {
    const char* nl = one_line ? "" : "\n";
    const char* in = one_line ? "" : "        ";
    std::ostringstream out;
    out << "{" << nl << R"("objects": [ { "name": "Terrain", "parts": [ { "type": "MeshCollider", "vertices": [)" << nl;
    constexpr int n = 100;
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            out << in << (x || z ? "," : "") << "[" << x << ", " << ((x * 7 + z * 13) % 5) * 0.1 << ", " << z << "]" << nl;
    out << "], " << nl << R"("indices": [)" << nl;
    bool first = true;
    for (int z = 0; z + 1 < n; ++z)
        for (int x = 0; x + 1 < n; ++x) {
            int a = z * n + x, b = a + 1, c = a + n, d = c + 1;
            out << in << (first ? "" : ",") << a << ", " << c << ", " << b << ", " << b << ", " << c << ", " << d << nl;
            first = false;
        }
    out << "] } ] } ]" << nl << "}" << nl;
    return out.str();
}

std::string write_mesh_scene(bool one_line) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "he_scene_load_bench";
    std::filesystem::create_directories(dir);
    std::filesystem::path file = dir / (one_line ? "one_line.json" : "pretty.json");
    std::ofstream(file) << mesh_scene(one_line);
    return file.string();
}

void load_mesh(benchmark::State& state, bool one_line) {
    static const std::string line_file = write_mesh_scene(true), pretty_file = write_mesh_scene(false);
    const std::string& file = one_line ? line_file : pretty_file;
    he::Host host;
    host.log().set_echo(false);
    for (auto _ : state) {
        he::Problems p = host.load_scene_file(file);
        if (!p.empty()) state.SkipWithError(p.format().c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
void BM_LoadMesh_OneLine(benchmark::State& state) { load_mesh(state, true); }
void BM_LoadMesh_Pretty(benchmark::State& state) { load_mesh(state, false); }
BENCHMARK(BM_LoadMesh_OneLine)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LoadMesh_Pretty)->Unit(benchmark::kMillisecond)->Iterations(2);

// Builds a scene of `count` objects (with a box collider each, or plain),
// runs its first frame, then replaces it with an empty scene and frees it.
// Each repetition starts from a heap given back to the system: a new host's
// first scene faults in every page it touches (several µs each here), and
// one that inherited the memory an earlier benchmark freed would skip that,
// so the two sides of a ratio would differ by what ran before them.
void load_and_replace(benchmark::State& state, bool boxes) {
    const int count = static_cast<int>(state.range(0));
    malloc_trim(0);
    he::Host host;
    host.log().set_echo(false);
    const size_t allocated_before = allocations.load();
    for (auto _ : state) {
        he::Scene& scene = host.new_scene("Many");
        for (int i = 0; i < count; ++i) {
            he::SceneObject& o = scene.create_object("Object");
            o.placement().set_position({static_cast<float>(i % 250) * 2.0f, 0.0f, static_cast<float>(i / 250) * 2.0f});
            if (boxes) o.add_part<he::BoxCollider>();
        }
        // A whole physics tick, so every iteration enters the colliders into
        // Bullet: a 60 Hz frame ticks only when the carried-over time adds up.
        host.step(host.time().fixed_delta());
        host.new_scene("Empty");
        host.step(kFrame);
    }
    state.counters["allocs_per_object"] = static_cast<double>(allocations.load() - allocated_before) /
                                          (static_cast<double>(count) * static_cast<double>(state.iterations()));
}
void BM_ReplaceScene_Boxes(benchmark::State& state) { load_and_replace(state, true); }
void BM_ReplaceScene_Plain(benchmark::State& state) { load_and_replace(state, false); }
BENCHMARK(BM_ReplaceScene_Boxes)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_ReplaceScene_Plain)->Arg(10000)->Arg(50000)->Unit(benchmark::kMillisecond)->Iterations(2);

// A shipped scene, settled past its first frames, stepped with no drawing.
struct ShippedScene {
    he::Host host;
    double objects = 0;
    explicit ShippedScene(const char* file) {
        host.log().set_echo(false);
        host.service<he::Audio>()->set_device(std::make_unique<he::NullAudioDevice>());
        host.input().begin_frame(screen(), kFrame);
        he::Problems p = host.load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/" + file);
        if (!p.empty()) std::fprintf(stderr, "%s", p.format().c_str());
        for (int i = 0; i < 30; ++i) host.step(kFrame, screen());
        objects = static_cast<double>(host.scene()->objects().size());
    }
};

void shipped_step(benchmark::State& state, const char* file) {
    ShippedScene s(file);
    for (auto _ : state) s.host.step(kFrame, screen());
    state.counters["objects"] = s.objects;
    state.counters["per_object"] = benchmark::Counter(s.objects, benchmark::Counter::kIsIterationInvariantRate |
                                                                     benchmark::Counter::kInvert);
}
void BM_Step_Game(benchmark::State& state) { shipped_step(state, "game.json"); }
void BM_Step_GhostHouse(benchmark::State& state) { shipped_step(state, "ghost_house.json"); }
BENCHMARK(BM_Step_Game)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Step_GhostHouse)->Unit(benchmark::kMicrosecond);

// The first frame after the game scene loaded; the load itself is not timed.
void BM_FirstFrame_Game(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<he::Host>();
        s->log().set_echo(false);
        s->service<he::Audio>()->set_device(std::make_unique<he::NullAudioDevice>());
        s->input().begin_frame(screen(), kFrame);
        he::Problems p = s->load_scene_file(std::string(HE_CONTENT_DIR) + "/scenes/game.json");
        if (!p.empty()) state.SkipWithError(p.format().c_str());
        state.ResumeTiming();
        s->step(kFrame, screen());
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstFrame_Game)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    btAlignedAllocSetCustom(counted_bullet_alloc, counted_bullet_free);
    return he::bench::run_with_ratios(argc, argv,
                                      {{"BM_LoadMesh_OneLine", "BM_LoadMesh_Pretty", 1.5},
                                       {"BM_ReplaceScene_Boxes/50000", "BM_ReplaceScene_Plain/50000", 10.0},
                                       {"BM_ReplaceScene_Boxes/50000", "BM_ReplaceScene_Boxes/10000", 6.0}},
                                      {{"BM_FirstFrame_Game", 0.016}});
}

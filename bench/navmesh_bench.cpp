// Baking the navigation mesh of a level the size of the game's largest (500
// boxes over 150 x 150 units), and one path query across it. Recast's and
// Detour's allocations go through counting hooks so the figures include the
// peak memory of a bake and what the mesh keeps afterwards.

#include <benchmark/benchmark.h>
#include <DetourAlloc.h>
#include <RecastAlloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "core/navigation/nav_mesh.h"

namespace {

std::atomic<size_t> live_bytes{0};
std::atomic<size_t> peak_bytes{0};

// Each block carries its size in front so the free hook can count it back.
constexpr size_t kHeader = alignof(std::max_align_t);

void* counting_alloc(size_t size) {
    auto* block = static_cast<unsigned char*>(std::malloc(size + kHeader));
    if (!block) return nullptr;
    *reinterpret_cast<size_t*>(block) = size;
    const size_t now = live_bytes += size;
    size_t peak = peak_bytes.load();
    while (now > peak && !peak_bytes.compare_exchange_weak(peak, now)) {
    }
    return block + kHeader;
}

void counting_free(void* p) {
    if (!p) return;
    auto* block = static_cast<unsigned char*>(p) - kHeader;
    live_bytes -= *reinterpret_cast<size_t*>(block);
    std::free(block);
}

void* rc_alloc(size_t size, rcAllocHint) { return counting_alloc(size); }
void* dt_alloc(size_t size, dtAllocHint) { return counting_alloc(size); }

// Installed before main, and never taken away: every block must go back through the hook that counted it.
const bool hooks_installed = [] {
    rcAllocSetCustom(rc_alloc, counting_free);
    dtAllocSetCustom(dt_alloc, counting_free);
    return true;
}();

constexpr float kHalfSize = 75.0f;

// A floor of 150 x 150 with 500 boxes of assorted sizes, heights and turns;
// the two far corners stay clear for the path query.
he::NavBuildInput level() {
    he::NavBuildInput input;
    input.add_box({0, -0.5f, 0}, {kHalfSize, 0.5f, kHalfSize});
    std::mt19937 rng(20240601u);
    std::uniform_real_distribution<float> place(-kHalfSize + 2, kHalfSize - 2), size(0.5f, 2.5f), tall(0.3f, 3.0f),
        yaw(0.0f, 90.0f);
    int placed = 0;
    while (placed < 500) {
        const he::Vec3 c{place(rng), 0, place(rng)};
        if (glm::length(he::Vec2(c.x, c.z) - he::Vec2(-70, -70)) < 6 || glm::length(he::Vec2(c.x, c.z) - he::Vec2(70, 70)) < 6) continue;
        const float h = tall(rng);
        input.add_box({c.x, h / 2, c.z}, {size(rng), h / 2, size(rng)}, he::angle_axis(yaw(rng), he::axis::up));
        ++placed;
    }
    return input;
}

void BM_BakeLevel(benchmark::State& state) {
    const he::NavBuildInput input = level();
    he::NavBakeSettings settings;
    settings.cell_size = static_cast<float>(state.range(0)) / 1000.0f;  // the argument is in millimetres
    he::NavBakeStats stats;
    size_t peak = 0, kept = 0;
    for (auto _ : state) {
        const size_t before = live_bytes.load();
        peak_bytes = before;
        he::Result<std::unique_ptr<he::NavMesh>> mesh = he::NavMesh::bake(input, settings);
        if (!mesh) {
            state.SkipWithError(mesh.error().c_str());
            return;
        }
        peak = peak_bytes.load() - before;
        kept = live_bytes.load() - before;
        stats = (*mesh)->stats();
        benchmark::DoNotOptimize(mesh->get());
    }
    state.counters["peak_MB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["kept_MB"] = static_cast<double>(kept) / (1 << 20);
    state.counters["tile_KB"] = static_cast<double>(stats.tile_bytes) / 1024;
    state.counters["polygons"] = stats.polygons;
    state.counters["voxels_x"] = stats.grid_width;
    state.counters["voxels_z"] = stats.grid_depth;
    std::printf("bake of 500 boxes over 150 x 150, cell %.3f: %d polygons, grid %d x %d, peak %.1f MB, kept %.2f MB\n",
                static_cast<double>(settings.cell_size), stats.polygons, stats.grid_width, stats.grid_depth,
                static_cast<double>(peak) / (1 << 20), static_cast<double>(kept) / (1 << 20));
}
// The default cell size, then a finer and a coarser one for comparison.
BENCHMARK(BM_BakeLevel)->Unit(benchmark::kMillisecond)->Iterations(5)->Arg(250)->Arg(167)->Arg(400);

void BM_PathAcrossLevel(benchmark::State& state) {
    he::Result<std::unique_ptr<he::NavMesh>> mesh = he::NavMesh::bake(level(), he::NavBakeSettings{});
    if (!mesh) {
        state.SkipWithError(mesh.error().c_str());
        return;
    }
    std::vector<he::Vec3> path;
    for (auto _ : state) {
        path = (*mesh)->find_path({-70, 0, -70}, {70, 0, 70});
        benchmark::DoNotOptimize(path.data());
    }
    float length = 0;
    for (size_t i = 1; i < path.size(); ++i) length += glm::distance(path[i - 1], path[i]);
    if (path.empty() || glm::distance(path.back(), he::Vec3(70, 0, 70)) > 0.5f) state.SkipWithError("no path across the level");
    state.counters["corners"] = static_cast<double>(path.size());
    state.counters["length"] = length;
}
BENCHMARK(BM_PathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();

// The hour-long soak: the game from the menu for a simulated hour (216,000
// frames) of random touches, presses of shown buttons, deaths and scene
// changes, through the same driver as the short soak test. It prints its
// figures; the test states the bound (tests/content/soak_test.cpp).
//   build/dev/bench/bench_soak_bench [SIMULATED_SECONDS] [SEED]

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "../tests/content/soak_driver.h"

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 3600.0;
    const auto seed = static_cast<uint32_t>(argc > 2 ? std::atol(argv[2]) : 7);
    const auto start = std::chrono::steady_clock::now();
    const he::testing::SoakFigures f = he::testing::soak(std::string(HE_CONTENT_DIR) + "/build.json", seconds, seed);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("soak: %ld frames (%.0f simulated s) in %.1f s of wall time\n", f.frames, seconds, wall);
    std::printf("soak: %ld presses, %ld kills, %ld scene changes, %zu errors logged\n", f.presses, f.kills, f.scene_changes, f.errors);
    std::printf("soak: peak log window %zu entries, peak scene %zu objects\n", f.peak_log_entries, f.peak_objects);
    std::printf("soak: resident memory %.1f MB after the first minute, %.1f MB at the peak (growth %.1f MB)\n",
                f.rss_after_warmup_mb, f.rss_peak_mb, f.rss_peak_mb - f.rss_after_warmup_mb);
    std::printf("soak: final state dump hash %016zx\n", f.dump_hash);
    return 0;
}

// A short soak of the whole game (the hour is bench/soak_bench.cpp): random
// touches, presses of shown buttons, deaths and scene changes, with the log
// and the scene bounded and resident memory that stops growing.

#include <gtest/gtest.h>

#include "core/log.h"
#include "soak_driver.h"

namespace he {
namespace {

// AddressSanitizer holds freed memory back in its quarantine (256 MB by
// default) to catch late uses, so resident memory grows by up to that much
// without any leak; the bound allows for it.
#if defined(__SANITIZE_ADDRESS__)
constexpr double kQuarantineMb = 256.0;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr double kQuarantineMb = 256.0;
#else
constexpr double kQuarantineMb = 0.0;
#endif
#else
constexpr double kQuarantineMb = 0.0;
#endif

TEST(Soak, TwoMinutesOfRandomPlayStayBounded) {
    const testing::SoakFigures f = testing::soak(std::string(HE_CONTENT_DIR) + "/build.json", 120.0, 7);
    EXPECT_EQ(f.frames, 7200);
    EXPECT_GT(f.presses, 10);
    EXPECT_GT(f.scene_changes, 0);
    EXPECT_LE(f.peak_log_entries, Log::kWindow);
    EXPECT_LT(f.peak_objects, 5000u);
    // Memory stated for the test: after the first simulated minute, at most 64 MB more.
    EXPECT_LT(f.rss_peak_mb - f.rss_after_warmup_mb, 64.0 + kQuarantineMb) << f.rss_after_warmup_mb << " MB, then " << f.rss_peak_mb << " MB";
}

}  // namespace
}  // namespace he

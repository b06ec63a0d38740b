/*
 * Measures frames start to start, except that end() can move the mark forward.
 */
#include "core/frame_clock.h"

#include <algorithm>

namespace he {

float FrameClock::begin(double now) {
    // A `now` earlier than the mark gives 0, not negative time.
    const double dt = std::clamp(now - last_, 0.0, static_cast<double>(max_frame_));
    last_ = now;
    return static_cast<float>(dt);
}

void FrameClock::end(uint64_t scene_epoch, double now) {
    if (scene_epoch != epoch_) {
        epoch_ = scene_epoch;
        settling_ = 1;
        last_ = now;
    } else if (settling_ > 0) {
        --settling_;
        last_ = now;
    }
}

}  // namespace he

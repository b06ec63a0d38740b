#include "core/game_time.h"

#include <algorithm>

namespace he {

int GameTime::begin_frame(float real_seconds) {
    unscaled_delta_ = std::max(0.0f, real_seconds);
    delta_ = held_ ? 0.0f : unscaled_delta_ * time_scale_;
    now_ += delta_;
    real_now_ += unscaled_delta_;
    ++frame_;

    accumulator_ += delta_;
    // A tick is due when a whole step has gathered; the tolerance keeps 50
    // frames of 0.02 s from losing a tick to rounding.
    int ticks = static_cast<int>((accumulator_ + 1e-7) / fixed_delta_);
    if (ticks > max_physics_ticks_) {
        ticks = max_physics_ticks_;
        accumulator_ = 0.0;
    } else {
        accumulator_ = std::max(0.0, accumulator_ - ticks * static_cast<double>(fixed_delta_));
    }
    return ticks;
}

}  // namespace he

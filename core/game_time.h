#pragma once
// Game time. Frames advance it by their real duration times the time scale;
// at time scale 0 the frame delta is 0, physics ticks stop and every delay
// stands still, while frames, input and the UI go on.

#include <cstdint>

namespace he {

class GameTime {
public:
    // Game seconds of the current frame (0 while paused).
    float delta() const { return delta_; }
    // Real seconds of the current frame, whatever the time scale.
    float unscaled_delta() const { return unscaled_delta_; }
    // The fixed physics step.
    float fixed_delta() const { return fixed_delta_; }
    // Game seconds since the host started (delays count this clock).
    double now() const { return now_; }
    // Real seconds since the host started.
    double real_now() const { return real_now_; }
    // Frames run since the host started.
    int64_t frame() const { return frame_; }

    // The global multiplier of game time; survives scene loads.
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0.0f ? 0.0f : scale; }
    // Held game time: the frame delta is 0 whatever the time scale, as when a
    // full-screen ad covers the game. Apart from the time scale, so a pause
    // and a hold never undo each other.
    bool held() const { return held_; }
    void set_held(bool held) { held_ = held; }
    // At most this many physics ticks catch up in one frame; the rest of a long stall is dropped.
    int max_physics_ticks() const { return max_physics_ticks_; }
    void set_max_physics_ticks(int n) { max_physics_ticks_ = n < 1 ? 1 : n; }

    // Starts a frame of `real_seconds`; returns how many physics ticks it holds.
    int begin_frame(float real_seconds);
    // Game time of the physics tick being run (advances by the fixed step).
    double physics_now() const { return physics_now_; }
    void physics_ticked() { physics_now_ += fixed_delta_; }

private:
    float delta_ = 0.0f;
    float unscaled_delta_ = 0.0f;
    float fixed_delta_ = 0.02f;
    double now_ = 0.0;
    double real_now_ = 0.0;
    double physics_now_ = 0.0;
    double accumulator_ = 0.0;
    float time_scale_ = 1.0f;
    bool held_ = false;
    int max_physics_ticks_ = 8;
    int64_t frame_ = 0;
};

}  // namespace he

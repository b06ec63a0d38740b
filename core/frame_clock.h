#pragma once
// How long each frame of a real-time loop (the window game) lasts. The time
// since the previous frame began, capped so that a stall does not become
// one giant step; and time spent loading a scene is not game time: the
// frame that loads a scene and the new scene's first frame (where lazy
// set-up such as the navigation bake runs) hand none of their length on to
// the frame after them, so a scene's clock starts when it can be played.

#include <cstdint>

namespace he {

class FrameClock {
public:
    explicit FrameClock(double now, uint64_t scene_epoch, float max_frame = 0.25f)
        : last_(now), epoch_(scene_epoch), max_frame_(max_frame) {}

    // The real seconds of the frame beginning at `now`.
    float begin(double now);
    // After the frame has run: `scene_epoch` is the host's count of scene replacements now.
    void end(uint64_t scene_epoch, double now);

private:
    double last_;
    uint64_t epoch_;
    float max_frame_;
    int settling_ = 0;  // frames of a new scene still being set up
};

}  // namespace he

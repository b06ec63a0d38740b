#pragma once
// Lines that scripts draw for the scene view (sight rays, paths), kept as data
// for the drawing back end. Off unless a tool turns them on, so scripts may
// draw every frame at no cost in the game.

#include <vector>

#include "core/color.h"
#include "core/math.h"

namespace he {

struct DebugLine {
    Vec3 from{0.0f};
    Vec3 to{0.0f};
    ColorF color{1, 1, 1, 1};
    float remaining = 0.0f;  // game seconds left after the first frame it is drawn in
    bool drawn = false;      // has lived through one frame already
};

class DebugLines {
public:
    // Whether lines are kept; turning them off drops the ones kept.
    bool enabled() const { return enabled_; }
    void set_enabled(bool on);

    // A line from one point to another, shown for `duration` game seconds (0: this frame only).
    void line(Vec3 from, Vec3 to, ColorF color = {1, 1, 1, 1}, float duration = 0.0f);
    // A line from `start` along `direction` (its length is the line's length).
    void ray(Vec3 start, Vec3 direction, ColorF color = {1, 1, 1, 1}, float duration = 0.0f) {
        line(start, start + direction, color, duration);
    }

    // The lines to draw this frame.
    const std::vector<DebugLine>& lines() const { return lines_; }

    // One frame ends: lines that have been drawn and whose time ran out go.
    // Run before the frame is drawn, so a line added during a frame is drawn in it.
    void age(float dt);
    void clear() { lines_.clear(); }

private:
    bool enabled_ = false;
    std::vector<DebugLine> lines_;
};

}  // namespace he

#pragma once
// Finger tracking of the split-screen controllers: a finger that touches
// down left of the split line becomes the moving finger, one right of it the
// looking finger (strict comparisons, at most one of each, claimed only at
// touch-down); a moved looking finger sets the look rotation, a moved moving
// finger its offset from where it touched down, a still looking finger gives
// no rotation. The controller hears each tracked finger's end.

#include <cstdint>
#include <vector>

#include "core/input.h"
#include "core/math.h"

namespace he {

// The controller's own fields that the tracking reads and writes.
struct SplitTouchFingers {
    int32_t& left;        // moving finger id, -1 for none
    int32_t& right;       // looking finger id, -1 for none
    Vec2& move_start;     // where the moving finger touched down
    Vec2& move_input;     // the moving finger's offset from there
    Vec2& look_input;     // this frame's look rotation
};

// A pixel of looking movement is `sensitivity` × `dt` degrees; `on_end(bool left)`
// hears a tracked finger's end or cancellation, after its slot was freed.
template <class OnEnd>
void track_split_touches(const std::vector<Touch>& touches, float half_width, float sensitivity, float dt,
                         SplitTouchFingers f, OnEnd on_end) {
    for (const Touch& t : touches) {
        switch (t.phase) {
            case TouchPhase::Began:
                if (t.position.x < half_width && f.left == -1) {
                    f.left = t.finger_id;
                    f.move_start = t.position;
                } else if (t.position.x > half_width && f.right == -1) {
                    f.right = t.finger_id;
                }
                break;
            case TouchPhase::Moved:
                if (t.finger_id == f.right)
                    f.look_input = t.delta * sensitivity * dt;
                else if (t.finger_id == f.left)
                    f.move_input = t.position - f.move_start;
                break;
            case TouchPhase::Stationary:
                if (t.finger_id == f.right) f.look_input = Vec2(0.0f);
                break;
            case TouchPhase::Ended:
            case TouchPhase::Cancelled:
                if (t.finger_id == f.left) {
                    f.left = -1;
                    on_end(true);
                } else if (t.finger_id == f.right) {
                    f.right = -1;
                    on_end(false);
                }
                break;
        }
    }
}

}  // namespace he

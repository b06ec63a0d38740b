/*
 * Stores debug lines while enabled and drops them as their time runs out.
 */
#include "core/render/debug_lines.h"

#include <algorithm>

namespace he {

void DebugLines::set_enabled(bool on) {
    enabled_ = on;
    if (!on) lines_.clear();
}

void DebugLines::line(Vec3 from, Vec3 to, ColorF color, float duration) {
    if (!enabled_) return;
    lines_.push_back({from, to, color, duration > 0.0f ? duration : 0.0f, false});
}

void DebugLines::age(float dt) {
    // New lines are skipped until marked below, so one of duration 0 survives its first call and
    // goes in the second.
    for (DebugLine& l : lines_)
        if (l.drawn) l.remaining -= dt;
    std::erase_if(lines_, [](const DebugLine& l) { return l.drawn && l.remaining <= 0.0f; });
    for (DebugLine& l : lines_) l.drawn = true;
}

}  // namespace he

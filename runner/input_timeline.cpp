// Replaying a timeline frame by frame.

#include "runner/input_timeline.h"

#include <algorithm>
#include <cstdio>

#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/ui/button.h"

namespace he {

namespace {
// An event is due on a frame whose time is within this much of its "at",
// so that 30 frames of 1/60 s reach 0.5 s despite rounding.
constexpr double kEventTolerance = 1e-6;
}  // namespace

Vec2 InputTimeline::Glide::at(double time) const {
    if (end <= start || time >= end) return to;
    if (time <= start) return from;
    const float u = static_cast<float>((time - start) / (end - start));
    return from + (to - from) * u;
}

void InputTimeline::Glide::go(Vec2 target, double when, double seconds) {
    from = at(when);  // a new motion starts where the previous one had got to
    to = target;
    start = when;
    end = when + seconds;
}

struct InputTimeline::FrameState {
    TimelineFrame& out;
    std::map<int, Touch> changed;  // fingers that touched down or lifted this frame
};

bool InputTimeline::apply(const Event& e, FrameState& state) {
    InputFrame& in = state.out.input;
    auto has = [](const std::vector<int>& v, int k) { return std::find(v.begin(), v.end(), k) != v.end(); };
    switch (e.kind) {
        case Kind::TouchDown:
        case Kind::TouchMove:
        case Kind::TouchUp: {
            // A finger shows one phase per frame: a lift in the frame of its
            // touch-down (or the reverse) waits for the next frame, so scripts
            // see both, and so do the finger's later events, to keep their order.
            if (state.changed.count(e.finger)) return false;
            if (e.kind == Kind::TouchDown) {
                Finger& f = fingers_[e.finger];
                f.glide = Glide{e.position, e.position, e.at, e.at};
                f.last = e.position;
                state.changed[e.finger] = Touch{e.finger, TouchPhase::Began, e.position, Vec2(0.0f)};
            } else if (e.kind == Kind::TouchMove) {
                fingers_[e.finger].glide.go(e.position, e.at, e.over);
            } else {
                auto it = fingers_.find(e.finger);
                const Vec2 pos = it->second.glide.at(e.at);
                state.changed[e.finger] =
                    Touch{e.finger, e.cancel ? TouchPhase::Cancelled : TouchPhase::Ended, pos, pos - it->second.last};
                fingers_.erase(it);
            }
            return true;
        }
        case Kind::KeyDown:
        case Kind::KeyUp:
            // Likewise a key goes down or up once per frame.
            if (has(in.keys_down, e.key) || has(in.keys_up, e.key)) return false;
            (e.kind == Kind::KeyDown ? in.keys_down : in.keys_up).push_back(e.key);
            return true;
        case Kind::Mouse:
            mouse_.go(e.position, e.at, e.over);
            return true;
        case Kind::Call:
        case Kind::Press:
        case Kind::TimeScale: {
            TimelineAction a;
            a.kind = e.kind == Kind::Call    ? TimelineAction::Kind::Call
                     : e.kind == Kind::Press ? TimelineAction::Kind::Press
                                             : TimelineAction::Kind::TimeScale;
            a.call = e.call;
            a.time_scale = e.time_scale;
            a.at = e.at;
            a.where = e.where;
            state.out.after.push_back(std::move(a));
            return true;
        }
    }
    return true;
}

TimelineFrame InputTimeline::next_frame(double frame_time) {
    TimelineFrame out;
    out.input.screen_width = screen_width_;
    out.input.screen_height = screen_height_;
    FrameState state{out, {}};

    std::vector<const Event*> due;
    due.swap(held_);
    while (next_ < events_.size() && events_[next_].at <= frame_time + kEventTolerance) due.push_back(&events_[next_++]);
    for (const Event* e : due)
        if (!apply(*e, state)) held_.push_back(e);

    std::map<int, Touch> touches = state.changed;
    for (auto& [id, f] : fingers_) {
        if (touches.count(id)) continue;
        const Vec2 pos = f.glide.at(frame_time);
        touches[id] = Touch{id, pos != f.last ? TouchPhase::Moved : TouchPhase::Stationary, pos, pos - f.last};
        f.last = pos;
    }
    for (auto& [id, t] : touches) out.input.touches.push_back(t);

    const Vec2 mouse = mouse_.at(frame_time);
    out.input.mouse_position = mouse;
    out.input.mouse_delta = mouse - mouse_last_;
    mouse_last_ = mouse;
    return out;
}

void InputTimeline::play_frame(Host& host, double dt) {
    clock_ += dt;
    TimelineFrame frame = next_frame(clock_);
    host.step(static_cast<float>(dt), std::move(frame.input));
    for (const TimelineAction& a : frame.after) apply_timeline_action(host, a);
}

void apply_timeline_action(Host& host, const TimelineAction& action) {
    if (action.kind == TimelineAction::Kind::TimeScale) {
        host.time().set_time_scale(action.time_scale);
        return;
    }
    const TimelineCall& c = action.call;
    const bool press = action.kind == TimelineAction::Kind::Press;
    char when[32];
    std::snprintf(when, sizeof when, "%g s", action.at);
    const std::string prefix = std::string(press ? "timeline press" : "timeline call") + " at " + when + " (" + action.where + "): ";

    Scene* scene = host.scene();
    SceneObject* object = scene ? scene->find(c.object) : nullptr;
    if (!object || object->destroyed()) {
        host.log().error(prefix + "no object at '" + c.object + "'");
        return;
    }
    if (press) {
        Button* button = object->get_part<Button>();
        if (!button) {
            host.log().error(prefix + "object '" + c.object + "' has no Button", c.object);
        } else if (!button->click()) {
            // As for a finger on a disabled or hidden button: nothing happens, but a test wants to know.
            host.log().warning(prefix + "the button on '" + c.object + "' is not interactable or not shown; nothing happened",
                               c.object);
        }
        return;
    }
    SceneScript* script = nullptr;
    for (const auto& part : object->parts())
        if (part->part_class().name() == c.script && !part->destroyed())
            if ((script = dynamic_cast<SceneScript*>(part.get()))) break;
    if (!script) {
        host.log().error(prefix + "object '" + c.object + "' has no script '" + c.script + "'", c.object);
        return;
    }
    const OperationInfo* op = script->part_class().operation(c.operation);
    if (!op) {
        host.log().error(prefix + "script '" + c.script + "' has no operation '" + c.operation + "'", c.object);
        return;
    }
    HookDispatch::call(*script, *op);
    host.settle();
}

}  // namespace he

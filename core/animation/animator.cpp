/*
 * Plays one controller state at a time and turns elapsed time into poses and script calls. Each
 * advance() brings the run state in line with the controller, takes at most one transition, moves
 * the clock, poses the objects and then fires the events the clock has passed. Posing and events
 * can run scripts that change this same animator, so entries_ and the host's scene epoch are noted
 * before such calls and compared after them. When the scene has changed, false travels up from
 * apply_pose() or fire_events() to the caller.
 */
#include "core/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "core/animation/animation_service.h"
#include "core/hook_dispatch.h"
#include "core/host.h"
#include "core/scene_object.h"
#include "core/scene_script.h"

namespace he {

namespace {
// A huge step over a tiny looping clip would otherwise call its events without end.
constexpr int kMaxPassesPerStep = 64;
}  // namespace

void Animator::describe(ClassBuilder<Animator>& c) { c.field("controller", &Animator::controller); }

void Animator::set_controller(AnimatorController c) {
    controller = std::move(c);
    started_ = false;
    ++entries_;  // a step in progress over the old clips must not touch them again
    warned_.clear();
    ensure_started();
}

// A state index of -1 passes the check below, so a controller without states is not restarted on
// every call.
void Animator::ensure_started() {
    // The field may also have been replaced wholesale by a loader or a copy.
    if (started_ && values_.size() == controller.parameters.size() &&
        state_ < static_cast<int>(controller.states.size()))
        return;
    started_ = true;
    values_.clear();
    for (const AnimatorParameter& p : controller.parameters) values_.push_back(p.default_value);
    state_ = -1;
    if (controller.default_state >= 0) enter(controller.default_state);
}

void Animator::enter(int state) {
    state_ = state;
    time_ = 0.0;
    fresh_ = true;
    ++entries_;
}

void Animator::set_bool(std::string_view name, bool value) {
    ensure_started();
    int i = controller.parameter_index(name);
    if (i < 0) return warn_once("parameter:" + std::string(name), "has no parameter '" + std::string(name) + "'");
    values_[i] = value;
}

bool Animator::get_bool(std::string_view name) {
    ensure_started();
    int i = controller.parameter_index(name);
    if (i < 0) {
        warn_once("parameter:" + std::string(name), "has no parameter '" + std::string(name) + "'");
        return false;
    }
    return values_[i];
}

void Animator::play(std::string_view state) {
    ensure_started();
    int i = controller.state_index(state);
    if (i < 0) return warn_once("state:" + std::string(state), "has no state '" + std::string(state) + "'");
    enter(i);
}

// Being const, it cannot start the animator, so before the first start it names the default state
// that would be entered.
std::string_view Animator::current_state() const {
    int state = started_ ? state_ : controller.default_state;
    if (state < 0 || state >= static_cast<int>(controller.states.size())) return {};
    return controller.states[state].name;
}

void Animator::take_transition() {
    const AnimationClip& clip = controller.states[state_].clip;
    // A whole pass: at least one length played, or the state was not just entered for a clip of no length.
    bool pass_done = clip.length > 0.0f ? time_ >= clip.length : !fresh_;
    // The first transition in list order that holds is taken, so the order sets the priority.
    for (const AnimatorTransition& t : controller.transitions) {
        // Taking a transition into the state already playing would restart it every step.
        if (t.to == state_ || (t.from >= 0 && t.from != state_)) continue;
        // time_ is not wrapped, so for a looping clip pass_done stays true from the end of the
        // first pass on, not just at each wrap.
        if (t.at_end && !pass_done) continue;
        // A transition without conditions holds, since all_of is true for an empty range.
        bool hold = std::all_of(t.conditions.begin(), t.conditions.end(),
                                [&](const TransitionCondition& c) { return values_[c.parameter] == c.value; });
        if (!hold) continue;
        // Time left over is dropped: a clip of length 1 left at 1.05 does not hand the extra 0.05
        // to the next state.
        enter(t.to);
        return;
    }
}

bool Animator::advance(float dt) {
    ensure_started();
    if (state_ < 0) return true;
    take_transition();
    const AnimationClip& clip = controller.states[state_].clip;
    // time_ keeps growing across loops and only the pose wraps it: a looping 2-second clip at
    // time_ 5 is posed at 1, while its events are matched against 5.
    double from = time_;
    // On the entry step both ends of the range are 0, so the start is included and an event at 0
    // fires. Later steps leave the start out, so an event at exactly the previous time is not
    // called twice.
    bool from_inclusive = fresh_;
    if (fresh_)
        fresh_ = false;
    else
        time_ += std::max(0.0f, dt);
    // A hook may replace the controller and leave clip dangling; a changed count shows this before
    // clip is used again.
    const uint64_t entries = entries_;
    if (!apply_pose(clip, clip.clip_time(time_))) return false;
    // A track may switch off the animator's own object; the remaining tracks are still applied,
    // but no events follow.
    if (destroyed() || !object().active_in_hierarchy() || entries_ != entries) return true;
    return fire_events(clip, from, time_, from_inclusive);
}

// False means only that the scene changed. A pose cut short because the animator ended or changed
// state gives true, and advance() finds that out with its own checks.
bool Animator::apply_pose(const AnimationClip& clip, float t) {
    for (const Track& track : clip.tracks) {
        SceneObject* target = resolve(track.path);
        if (!target) {
            warn_once("path:" + track.path, "has no object '" + track.path + "' under it for state '" +
                                                controller.states[state_].name + "'");
            continue;
        }
        Placement& p = target->placement();
        switch (track.property) {
            case TrackProperty::Position: p.set_local_position(track.sample_vector(t)); break;
            case TrackProperty::Rotation: p.set_local_rotation(track.sample_rotation(t)); break;
            case TrackProperty::Scale: p.set_local_scale(track.sample_vector(t)); break;
            case TrackProperty::Active: {
                bool active = track.sample_active(t);
                if (target->active_self() == active) break;
                const uint64_t epoch = host().scene_epoch();
                const uint64_t entries = entries_;
                // Switching an object runs its scripts' activation hooks, which may ask for a new scene.
                target->set_active(active);
                if (host().settle() || host().scene_epoch() != epoch) return false;
                if (destroyed() || entries_ != entries) return true;
                break;
            }
        }
    }
    return true;
}

bool Animator::fire_events(const AnimationClip& clip, double from, double to, bool from_inclusive) {
    if (clip.events.empty()) return true;
    // Every moment an event falls on within the step, in time order, then in the order written.
    std::vector<std::pair<double, size_t>> due;
    const double length = clip.length;
    for (size_t i = 0; i < clip.events.size(); ++i) {
        const double e = clip.events[i].time;
        auto passes = [&](double at) { return (from_inclusive ? at >= from : at > from) && at <= to; };
        if (!clip.loop || length <= 0.0) {
            if (passes(e)) due.emplace_back(e, i);
            continue;
        }
        // Starts at the pass around from. With length 2, an event at 0.5 and a step from 3.9 to
        // 4.6, k starts at 1: 2.5 is too early, 4.5 is due, and 6.5 ends the loop.
        double k = std::max(0.0, std::floor((from - e) / length));
        for (int n = 0; n < kMaxPassesPerStep; ++n, k += 1.0) {
            double at = e + k * length;
            if (at > to) break;
            if (passes(at)) due.emplace_back(at, i);
        }
    }
    std::stable_sort(due.begin(), due.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    const uint64_t entries = entries_;
    const uint64_t epoch = host().scene_epoch();
    for (const auto& [at, index] : due) {
        const AnimationEvent& e = clip.events[index];
        SceneObject* target = resolve(e.target);
        SceneScript* script = nullptr;
        if (target)
            for (const auto& part : target->parts())
                if (part->part_class().is_script() && part->part_class().name() == e.script && !part->destroyed()) {
                    script = static_cast<SceneScript*>(part.get());
                    break;
                }
        std::string label = e.script + "." + e.operation;
        // A script on an inactive object is passed over silently; only a missing one is reported.
        if (!script || !script->object().active_in_hierarchy()) {
            if (!script)
                warn_once("event:" + e.target + ":" + label,
                          "has an event calling " + label + " but " + (target ? std::string("'") + target->path() + "'" : std::string("'") + e.target + "'") +
                              " has no " + e.script);
            continue;
        }
        if (!HookDispatch::call(*script, e.operation)) {
            warn_once("event:" + e.target + ":" + label, "has an event calling " + label + ", which " + e.script + " lacks");
            continue;
        }
        if (host().settle() || host().scene_epoch() != epoch) return false;
        // The call may have ended this animator, switched it off or started another state: the old pass is over.
        if (destroyed() || !object().active_in_hierarchy() || entries_ != entries) return true;
    }
    return true;
}

// Goes down one child per name: "arm/hand" looks up "arm", then "hand" below it. An empty path
// skips the loop and gives the animator's own object; a missing name or a destroyed object gives
// null.
SceneObject* Animator::resolve(const std::string& path) {
    SceneObject* at = &object();
    size_t start = 0;
    while (at && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos) end = path.size();
        at = at->child(std::string_view(path).substr(start, end - start));
        start = end + 1;
    }
    return at && !at->destroyed() ? at : nullptr;
}

// Tracks and events are resolved again on each step, so without the key set one bad path would be
// logged every frame. set_controller() empties the set.
void Animator::warn_once(const std::string& key, const std::string& text) {
    if (!warned_.insert(key).second) return;
    host().log().warning("Animator on " + object().path() + " " + text, object().path());
}

void Animator::on_part_activated() {
    ensure_started();
    if (auto* service = host().service<Animation>()) service->add(*this);
}

void Animator::on_part_deactivated() {
    if (auto* service = host().service<Animation>()) service->remove(*this);
}

HE_REGISTER_PART(Animator);

}  // namespace he

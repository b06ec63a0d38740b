#pragma once
// The animation controller part: it keeps bool parameters, plays one state
// of its controller at a time on layer 0, follows transitions when their
// conditions hold, poses the object and its children from the state's clip
// and calls the clip's events by name. The Animation service steps it after
// the frame's scripts and delayed calls.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "core/animation/animator_controller.h"
#include "core/animation/controller_codec.h"
#include "core/part.h"
#include "core/registry.h"

namespace he {

class Animator : public Part {
public:
    static const char* kind_name() { return "animation controller"; }
    static void describe(ClassBuilder<Animator>& c);

    // States, parameters and transitions, inline in the scene file. Set it
    // before the animator first runs, or through set_controller.
    AnimatorController controller;

    // Replaces the controller and starts over: default parameters, default state.
    void set_controller(AnimatorController c);

    // Parameter values by name; an unknown name does nothing (get gives false) and warns once.
    void set_bool(std::string_view name, bool value);
    bool get_bool(std::string_view name);

    // Switches to the named state at once, from the start of its clip; an unknown name does nothing and warns once.
    void play(std::string_view state);
    // Name of the state being played, empty when the controller has none.
    std::string_view current_state() const;
    // Seconds since the current state was entered, as far as the animator has stepped.
    double state_time() const { return time_; }

    // One step of `dt` game seconds: a transition when one holds, the clock,
    // the pose, then the events passed. Returns false when an event replaced
    // the scene, so the caller stops delivering.
    bool advance(float dt);

private:
    void on_part_activated() override;
    void on_part_deactivated() override;

    void ensure_started();
    void enter(int state);
    void take_transition();
    bool apply_pose(const AnimationClip& clip, float t);
    bool fire_events(const AnimationClip& clip, double from, double to, bool from_inclusive);
    SceneObject* resolve(const std::string& path);
    void warn_once(const std::string& key, const std::string& text);

    bool started_ = false;
    std::vector<bool> values_;  // parameter values, by index
    int state_ = -1;
    double time_ = 0.0;         // seconds in the current state
    bool fresh_ = false;        // entered since the last step: that step poses time 0
    uint64_t entries_ = 0;      // counts state entries and controller changes: a hook that makes either ends the step
    std::set<std::string, std::less<>> warned_;
};

}  // namespace he

#pragma once
// The description an Animator plays: bool parameters, states with their
// clips, and transitions between states on parameter values. Written inline
// in the scene file as the Animator's "controller" field (docs/animation.md).

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/animation/animation_clip.h"

namespace he {

class FieldReader;

struct AnimatorParameter {
    std::string name;            // as scripts and transitions name it
    bool default_value = false;  // the value when the animator starts
};

struct AnimatorState {
    std::string name;    // as play() and transitions name it
    AnimationClip clip;  // what the state plays
};

// One bool parameter that must hold a value for a transition to be taken.
struct TransitionCondition {
    int parameter = -1;  // index into the controller's parameters
    bool value = true;
};

struct AnimatorTransition {
    int from = -1;  // index of the source state, -1 for any state
    int to = -1;    // index of the target state
    std::vector<TransitionCondition> conditions;  // all must hold
    bool at_end = false;  // also wait until the source clip has played one whole pass
};

struct AnimatorController {
    std::vector<AnimatorParameter> parameters;    // bool parameters, by name
    std::vector<AnimatorState> states;            // names are unique
    std::vector<AnimatorTransition> transitions;  // tried in this order
    int default_state = -1;  // entered when the animator starts; -1 when there are no states

    // Index of the parameter or state of that name, or -1.
    int parameter_index(std::string_view name) const;
    int state_index(std::string_view name) const;
};

// Reads a controller from its JSON form; every problem found goes to
// `problems` as "where: what" at the place of the value at fault, and `out`
// is only written when there were none.
bool parse_animator_controller(const nlohmann::json& value, AnimatorController& out, FieldReader& problems);
// The JSON form of a controller, as parse_animator_controller reads it.
nlohmann::json animator_controller_to_json(const AnimatorController& controller);

}  // namespace he

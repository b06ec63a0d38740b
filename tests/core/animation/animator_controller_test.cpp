/*
 * Checks how animator controllers are read from JSON, written back and used as a field of a
 * script. Parsing fills in defaults, turns state names into indices and reports each problem with
 * its place in the file. A failed parse leaves the target controller as it was. The tests collect
 * problems in a list reader, so they can look at all of them and not just the first.
 */
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/animation/animator_controller.h"
#include "core/animation/controller_codec.h"
#include "core/field_types.h"
#include "support/list_field_reader.h"
#include <gtest/gtest.h>

namespace he {
namespace {

using nlohmann::json;
using testing::ListReader;

// Leaves out what may be left out: a length, a loop flag and the source of a transition. The
// default names the second state, so that a default which was ignored would not pass for index 0.
TEST(AnimatorControllerFile, ReadsStatesTransitionsAndDefaults) {
    AnimatorController c;
    ListReader problems;
    ASSERT_TRUE(parse_animator_controller(json::parse(R"({
      "parameters": {"Walking": false, "AttackingPlayer": true},
      "default": "Walk",
      "states": [
        {"name": "Idle", "loop": true},
        {"name": "Walk", "tracks": [{"path": "Legs", "property": "rotation", "keys": [[0, [0, 0, 0]], [0.8, [30, 0, 0]]]}],
         "events": [{"time": 1.2, "target": "Legs", "script": "step_sound", "operation": "Step"}]}
      ],
      "transitions": [{"to": "Walk", "when": {"Walking": true}}, {"from": "Walk", "to": "Idle", "atEnd": true}]
    })"),
                                          c, problems))
        << problems.first();
    EXPECT_EQ(c.default_state, 1);
    // Written second but found at index 0, because the names come out sorted and AttackingPlayer
    // is before Walking.
    EXPECT_EQ(c.parameter_index("AttackingPlayer"), 0);  // parameters keep no written order, only names
    EXPECT_TRUE(c.parameters[0].default_value);
    // The last key is at 0.8 s and the event at 1.2 s, so the later of the two sets the length.
    EXPECT_FLOAT_EQ(c.states[1].clip.length, 1.2f);  // no length written: the last key or event
    EXPECT_FALSE(c.states[1].clip.loop);
    // A transition without a source gets -1 in place of a state index, which means it applies from
    // any state.
    EXPECT_EQ(c.transitions[0].from, -1);
    EXPECT_EQ(c.transitions[1].to, 0);
    EXPECT_TRUE(c.transitions[1].at_end);

    // What the state dump writes reads back to the same thing.
    AnimatorController again;
    // Compared as JSON, so a value lost or changed on the way through writing and reading shows up
    // in the second dump.
    ASSERT_TRUE(parse_animator_controller(animator_controller_to_json(c), again, problems));
    EXPECT_EQ(animator_controller_to_json(again), animator_controller_to_json(c));
}

// Each case is a small controller with one fault and a part of the message it must give. Most
// expected parts carry the path to the fault, such as states[0].tracks[0].keys[1] for a key at 0 s
// that follows one at 1 s.
TEST(AnimatorControllerFile, ReportsEveryProblemWithItsPlace) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {
        {R"([])", "controller: expected an object"},
        {R"({"parameter": {}})", "unknown key 'parameter'"},
        {R"({"parameters": {"Open": 1}})", "parameters.Open: expected true or false"},
        {R"({"states": [{"loop": true}]})", "states[0]: a state needs a name"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "a second state named 'A'"},
        {R"({"states": [{"name": "A"}], "default": "B"})", "default: no state named 'B'"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "colour", "keys": [[0, [0,0,0]]]}]}]})",
         "states[0].tracks[0].property: expected position, rotation, scale or active"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "scale", "keys": [[1, [1,1,1]], [0, [1,1,1]]]}]}]})",
         "states[0].tracks[0].keys[1]: keys must come in ascending time"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "active", "keys": [[0, 1]]}]}]})",
         "keys[0]: expected true or false for an active key"},
        {R"({"states": [{"name": "A", "tracks": [{"property": "position", "keys": [[0, [1, 2]]]}]}]})",
         "keys[0]: expected an array of 3 numbers"},
        {R"({"states": [{"name": "A", "length": 1, "events": [{"time": 2, "script": "s", "operation": "o"}]}]})",
         "states[0].events[0]: time 2"},
        {R"({"states": [{"name": "A", "events": [{"time": 0, "script": "s"}]}]})", "needs a script class and an operation"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "B"}]})", "transitions[0].to: no state named 'B'"},
        {R"({"states": [{"name": "A"}], "transitions": [{"to": "A", "when": {"Run": true}}]})",
         "transitions[0].when: no parameter named 'Run'"},
    };
    for (const Case& c : cases) {
        AnimatorController out;
        // A marker that no case would produce, so a parse that wrote to the controller before it
        // failed would be noticed.
        out.default_state = 7;
        ListReader problems;
        EXPECT_FALSE(parse_animator_controller(json::parse(c.text), out, problems)) << c.text;
        EXPECT_EQ(out.default_state, 7) << "a bad controller leaves the old one: " << c.text;
        bool found = false;
        // Looks through all the problems, since one fault may lead to further messages and their
        // order is not what is tested.
        for (const std::string& p : problems.failures) found = found || p.find(c.problem) != std::string::npos;
        EXPECT_TRUE(found) << c.text << " gave: " << problems.first();
    }
}

TEST(AnimatorControllerFile, IsAFieldThatReportsEachProblem) {
    const FieldCodec& codec = codec_for<AnimatorController>();
    AnimatorController c;
    ListReader reader;
    // Two faults in two states: a loop that is not a boolean and a negative length. One read must
    // report both, not stop at the first.
    codec.read(json::parse(R"({"states": [{"name": "A", "loop": 3}, {"name": "B", "length": -1}]})"), &c, reader);
    EXPECT_EQ(reader.failures.size(), 2u);
    // Neither state is kept, although each is only partly wrong.
    EXPECT_TRUE(c.states.empty());
    codec.read(json::parse(R"({"states": [{"name": "A"}]})"), &c, reader);
    // The reader keeps its list between reads, so a count that stays at 2 means the good
    // controller added no problem.
    EXPECT_EQ(reader.failures.size(), 2u);
    EXPECT_EQ(codec.write(&c)["states"][0]["name"], "A");
}

}  // namespace
}  // namespace he

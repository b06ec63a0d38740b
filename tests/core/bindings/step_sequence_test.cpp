// Steps taken toward something that opens: in their order only, or in any
// order, each accepted step running its own calls and the last one the
// completion's; a step out of turn undoes what was done.

#include <string>
#include <vector>

#include "core/bindings/step_sequence.h"
#include "core/hook_dispatch.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

std::vector<std::string> heard;

class StepEar : public SceneScript {
public:
    static void describe(ClassBuilder<StepEar>& c) {
        c.operation("One", &StepEar::One).operation("Two", &StepEar::Two).operation("Three", &StepEar::Three);
        c.operation("Wrong", &StepEar::Wrong).operation("Done", &StepEar::Done);
    }
    void One() { heard.push_back("1"); }
    void Two() { heard.push_back("2"); }
    void Three() { heard.push_back("3"); }
    void Wrong() { heard.push_back("wrong"); }
    void Done() { heard.push_back("done"); }
};
HE_REGISTER_SCRIPT(StepEar);

class Steps : public testing::HostTest {
protected:
    StepSequence& sequence(bool ordered, int count = 3) {
        heard.clear();
        SceneObject& ear = make("Ear" + std::to_string(++made));
        ear.add_part<StepEar>();
        auto call = [&](const char* op) { return std::vector<ButtonBinding>{{Ref<SceneObject>(&ear), "StepEar", op}}; };
        auto& s = make("Sequence" + std::to_string(made)).add_part<StepSequence>();
        s.Ordered = ordered;
        s.Count = count;
        s.onStep1 = call("One");
        s.onStep2 = call("Two");
        s.onStep3 = call("Three");
        s.onWrong = call("Wrong");
        s.onComplete = call("Done");
        return s;
    }
    // Presses by step number, through the operations a scene binds.
    static void press(StepSequence& s, const std::string& steps) {
        for (char c : steps) HookDispatch::call(s, std::string("Step") + c);
    }
    int made = 0;
};

TEST_F(Steps, AnOrderedSequenceTakesItsStepsInTurnOnlyAndCanBeTriedAgain) {
    struct Case {
        const char* presses;
        std::vector<std::string> heard;
        bool completed;
    } cases[] = {
        {"123", {"1", "2", "3", "done"}, true},
        {"2", {"wrong"}, false},                              // the first step out of turn
        {"13", {"1", "wrong"}, false},                        // a step skipped undoes the one taken
        {"1123", {"1", "2", "3", "done"}, true},              // the step just taken, again, is no mistake
        {"213123", {"wrong", "1", "wrong", "1", "2", "3", "done"}, true},  // tried again after mistakes
        {"1231", {"1", "2", "3", "done"}, true},              // spent: later presses do nothing
        {"4", {}, false},                                     // a step it does not have
    };
    for (const Case& c : cases) {
        StepSequence& s = sequence(true);
        press(s, c.presses);
        EXPECT_EQ(heard, c.heard) << c.presses;
        EXPECT_EQ(s.completed, c.completed) << c.presses;
    }
}

TEST_F(Steps, AnUnorderedSequenceTakesEachStepOnceInAnyOrder) {
    struct Case {
        const char* presses;
        std::vector<std::string> heard;
        bool completed;
    } cases[] = {
        {"21", {"2", "1", "done"}, true},
        {"12", {"1", "2", "done"}, true},
        {"22", {"2"}, false},  // the same part twice is one part
        {"3", {}, false},      // past the count
    };
    for (const Case& c : cases) {
        StepSequence& s = sequence(false, 2);
        press(s, c.presses);
        EXPECT_EQ(heard, c.heard) << c.presses;
        EXPECT_EQ(s.completed, c.completed) << c.presses;
    }
}

}  // namespace
}  // namespace he

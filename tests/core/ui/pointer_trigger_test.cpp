// Press and release bindings: a hold control hears both edges of a pointer,
// in order, and a binding that names nothing is a warning, not a stop.

#include "core/ui/pointer_trigger.h"

#include <gmock/gmock.h>

#include "core/log.h"
#include "core/ui/ui_fixture.h"

namespace he {

// Bindings reach a script through the names registered in describe, so the probe exposes On and
// Off there and logs each call in arrival order.
class PointerTriggerProbe : public SceneScript {
public:
    static void describe(ClassBuilder<PointerTriggerProbe>& c) {
        c.operation("On", &PointerTriggerProbe::On).operation("Off", &PointerTriggerProbe::Off);
    }
    std::vector<std::string> calls;
    void On() { calls.push_back("on"); }
    void Off() { calls.push_back("off"); }
};
HE_REGISTER_SCRIPT(PointerTriggerProbe);

namespace {

class PointerTriggerTest : public testing::UiTest {
protected:
    // Members initialise in declaration order, so target must come before probe and pad before
    // trigger. The pad is centred on the canvas and reaches 100 pixels each way, which puts
    // centre({300, 0}) outside it.
    SceneObject& pad = image("Pad", canvas_object, {0, 0}, {200, 200});
    SceneObject& target = make("Target");
    PointerTriggerProbe& probe = target.add_part<PointerTriggerProbe>();
    PointerTrigger& trigger = pad.add_part<PointerTrigger>();
};

TEST_F(PointerTriggerTest, RunsThePressBindingsOnThePressAndTheReleaseBindingsOnTheRelease) {
    trigger.onPointerDown = {{Ref<SceneObject>(&target), "PointerTriggerProbe", "On"}};
    // Two different release calls show that the bindings run in list order, not just that the
    // release was heard.
    trigger.onPointerUp = {{Ref<SceneObject>(&target), "PointerTriggerProbe", "Off"},
                           {Ref<SceneObject>(&target), "PointerTriggerProbe", "On"}};
    touch(0, TouchPhase::Began, centre());
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("on"));
    touch(0, TouchPhase::Moved, centre({300, 0}));  // dragged off the pad: still the same pointer
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("on"));
    // A cancelled touch counts as a release, even 200 pixels beyond the pad's edge, so a hold
    // control is not left on.
    touch(0, TouchPhase::Cancelled, centre({300, 0}));
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("on", "off", "on"));
}

TEST_F(PointerTriggerTest, ABindingWithoutItsScriptWarnsAndTheRestStillRun) {
    // The unresolvable binding goes first, so the "on" below proves that the list carries on past
    // it.
    trigger.onPointerDown = {{Ref<SceneObject>(&target), "Missing", "On"}, {Ref<SceneObject>(&target), "PointerTriggerProbe", "On"}};
    touch(0, TouchPhase::Began, centre());
    EXPECT_THAT(probe.calls, ::testing::ElementsAre("on"));
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "pointer trigger Canvas/Pad: no Missing on Target for On"));
}

}  // namespace
}  // namespace he

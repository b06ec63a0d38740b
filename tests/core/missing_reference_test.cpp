/*
 * Checks how a script step that meets a missing object reference is cut short, both when the frame
 * tick runs it and when it is called by name. Two counters bracket the two reference uses, so a
 * gap between them shows a step that began but did not finish, and the log must name the script,
 * its object and the operation.
 */
#include "core/field_types.h"
#include "core/hook_dispatch.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Each frame: counts, moves `first`, then touches `second`, then counts again.
class TwoSteps : public SceneScript {
public:
    Ref<SceneObject> first;
    Ref<SceneObject> second;
    int before = 0;
    int after = 0;

    static void describe(ClassBuilder<TwoSteps>& c) {
        c.field("first", &TwoSteps::first);
        c.field("second", &TwoSteps::second);
        c.operation("Step", &TwoSteps::Step);
    }
    void Step() {
        ++before;
        first->placement().translate_local({1, 0, 0});
        second->set_active(true);
        ++after;
    }

private:
    // Ticks and calls by name run the same body, so only the operation named in the log differs.
    void on_frame() override { Step(); }
};
HE_REGISTER_SCRIPT(TwoSteps);

class MissingReferenceTest : public testing::HostTest {};

TEST_F(MissingReferenceTest, AnOperationStopsAtItsFirstMissingReferenceAndTheNextFrameStartsAfresh) {
    auto& a = make("A");
    auto& target = make("Target");
    auto& script = a.add_part<TwoSteps>();
    script.first.reset(&target);  // `second` is never set
    auto& b = make("B");
    auto& healthy = b.add_part<TwoSteps>();
    healthy.first.reset(&target);
    healthy.second.reset(&target);

    frames(3);
    EXPECT_EQ(script.before, 3);
    EXPECT_EQ(script.after, 0);                                        // stopped at `second` each time
    // Both scripts push the same target one unit a frame: 2 scripts x 3 frames = 6, half of it
    // from the steps that failed.
    EXPECT_EQ(target.placement().position(), Vec3(6, 0, 0));          // what ran before the throw stays done
    EXPECT_EQ(healthy.after, 3);                                      // the next script goes on
    ASSERT_EQ(errors(), 3u);
    const LogEntry& line = host.log().entries().front();
    EXPECT_NE(line.text.find("TwoSteps on A, frame tick: missing object reference"), std::string::npos) << line.text;
    EXPECT_EQ(line.context, "A");
}

TEST_F(MissingReferenceTest, ADestroyedTargetIsMissingInCallsByName) {
    auto& a = make("A");
    auto& target = make("Target");
    auto& script = a.add_part<TwoSteps>();
    script.first.reset(&target);
    script.second.reset(&target);
    scene().destroy(target);
    // True means the name was found, not that the step finished: here it stops at `first`, before
    // `after` is counted.
    EXPECT_TRUE(HookDispatch::call(script, "Step"));
    EXPECT_FALSE(HookDispatch::call(script, "NoSuchStep"));  // unknown names do nothing
    EXPECT_EQ(script.before, 1);
    EXPECT_EQ(script.after, 0);
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "TwoSteps on A, Step: missing object reference"));
}

}  // namespace
}  // namespace he

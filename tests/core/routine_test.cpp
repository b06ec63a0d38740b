#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class Waiter : public SceneScript {
public:
    std::vector<double> steps;
    Ref<SceneObject> target;

    static void describe(ClassBuilder<Waiter>& c) { c.operation("Begin", &Waiter::Begin); }
    void Begin() { start_routine(Sequence()); }
    void BeginBroken() { start_routine(Broken()); }

private:
    Routine Sequence() {
        steps.push_back(host().time().now());
        co_await wait_seconds(1.0f);
        steps.push_back(host().time().now());
        co_await wait_seconds(2.0f);
        steps.push_back(host().time().now());
    }
    Routine Broken() {
        steps.push_back(0);
        co_await wait_seconds(0.5f);
        target->set_active(false);  // missing: ends the routine here
        steps.push_back(1);
    }
};
HE_REGISTER_SCRIPT(Waiter);

class RoutineTest : public testing::HostTest {
protected:
    Waiter& waiter() { return make("W").add_part<Waiter>(); }
};

TEST_F(RoutineTest, StepsRunAtOnceThenAfterEachWaitOfGameSeconds) {
    auto& w = waiter();
    frames(1, 0.1f);
    w.Begin();
    ASSERT_EQ(w.steps.size(), 1u);  // the first step runs inside start_routine
    run_for(0.8f, 0.1f);  // now 0.9: the first wait (due 1.1) still stands
    EXPECT_EQ(w.steps.size(), 1u);
    host.time().set_time_scale(0.0f);  // waits count game time
    run_for(5.0f, 0.1f);
    EXPECT_EQ(w.steps.size(), 1u);
    host.time().set_time_scale(1.0f);
    run_for(3.0f, 0.1f);
    ASSERT_EQ(w.steps.size(), 3u);
    EXPECT_NEAR(w.steps[1] - w.steps[0], 1.0, 1e-6);
    EXPECT_NEAR(w.steps[2] - w.steps[1], 2.0, 1e-6);
    EXPECT_EQ(w.running_routines(), 0u);
}

TEST_F(RoutineTest, ARoutineEndsWithItsScript) {
    auto& w = waiter();
    w.Begin();
    w.Begin();  // two at once are independent
    EXPECT_EQ(w.running_routines(), 2u);
    scene().destroy(w.object());
    run_for(4.0f, 0.1f);
    EXPECT_EQ(scene().scheduler().pending(), 0u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(RoutineTest, AMissingReferenceEndsTheRoutineWithOneErrorLine) {
    auto& w = waiter();
    w.BeginBroken();
    run_for(1.0f, 0.1f);
    EXPECT_EQ(w.steps, (std::vector<double>{0}));
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "Waiter on W, routine: missing object reference"));
    EXPECT_EQ(w.running_routines(), 0u);
}

// Destroys its own object from inside a routine step, then carries on with that step and waits again.
class SelfDestroyer : public SceneScript {
public:
    inline static std::vector<int> journal;  // outlives the script, which goes at the end of the frame
    static void describe(ClassBuilder<SelfDestroyer>&) {}
    void Begin() { start_routine(Sequence()); }

private:
    Routine Sequence() {
        journal.push_back(1);
        co_await wait_seconds(0.5f);
        object().scene().destroy(object());
        journal.push_back(2);  // the rest of the step still runs
        co_await wait_seconds(0.5f);
        journal.push_back(3);  // never: the routine ended with its script
    }
};
HE_REGISTER_SCRIPT(SelfDestroyer);

TEST_F(RoutineTest, ARoutineMayDestroyItsOwnObjectAndFinishItsStep) {
    SelfDestroyer::journal.clear();
    make("S").add_part<SelfDestroyer>().Begin();
    run_for(0.7f, 0.1f);
    EXPECT_EQ(scene().find("S"), nullptr);
    EXPECT_EQ(scene().scheduler().pending(), 0u);  // the second wait queued nothing for the destroyed script
    run_for(1.0f, 0.1f);
    EXPECT_EQ(SelfDestroyer::journal, (std::vector<int>{1, 2}));
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he

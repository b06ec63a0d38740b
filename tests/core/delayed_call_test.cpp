/*
 * Exercises calls a script asks for by name and delay: they run on game time in due order, then
 * request order, and end with their script or scene. The script here logs each operation with its
 * time, and the fixture makes one on first use and reads the names back. Each test queues calls,
 * steps the host in short frames, then compares that log with the scheduler's pending count.
 */
#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Records each call by name with the game time it ran at.
class Caller : public SceneScript {
public:
    std::vector<std::pair<std::string, double>> calls;
    Ref<SceneObject> missing;

    // The strings given here are the names delayed_call accepts.
    static void describe(ClassBuilder<Caller>& c) {
        c.operation("Ping", &Caller::Ping);
        c.operation("Pong", &Caller::Pong);
        c.operation("Hidden", &Caller::Hidden);
        c.operation("Destroy", &Caller::Destroy);
        c.operation("Reschedule", &Caller::Reschedule);
    }
    void Ping() { note("Ping"); }
    void Pong() { note("Pong"); }
    void Destroy() { object().scene().destroy(object()); }
    void Reschedule() {
        note("Reschedule");
        delayed_call("Reschedule", 0.0f);  // runs next frame at the earliest, never in a loop
    }

private:
    void Hidden() { note("Hidden"); }  // private operations are callable by name too
    void note(const char* name) { calls.emplace_back(name, host().time().now()); }
};
HE_REGISTER_SCRIPT(Caller);

class DelayedCall : public testing::HostTest {
protected:
    Caller& caller() {
        if (!caller_) caller_ = &make("Caller").add_part<Caller>();
        return *caller_;
    }
    // Reads caller_ directly, so a test must have called caller() first.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [n, t] : caller_->calls) out.push_back(n);
        return out;
    }
    Caller* caller_ = nullptr;
};

TEST_F(DelayedCall, RequestsAreIndependentAndRunInDueThenRequestOrder) {
    auto& c = caller();
    c.delayed_call("Pong", 0.5f);
    c.delayed_call("Ping", 0.2f);
    c.delayed_call("Ping", 0.5f);  // same name again: neither cancels nor merges
    c.delayed_call("Hidden", 0.5f);
    // Ping at 0.2 s runs first though it was asked second; the three calls due at 0.5 s keep the
    // order they were asked in.
    run_for(1.0f, 0.1f);
    EXPECT_EQ(names(), (std::vector<std::string>{"Ping", "Pong", "Ping", "Hidden"}));
    EXPECT_NEAR(c.calls[0].second, 0.2, 1e-6);
    EXPECT_NEAR(c.calls[1].second, 0.5, 1e-6);
}

TEST_F(DelayedCall, ThousandsOfOneNamePendingAllRun) {
    auto& c = caller();
    for (int i = 0; i < 3000; ++i) c.delayed_call("Ping", 50.0f);
    EXPECT_EQ(scene().scheduler().pending(), 3000u);
    run_for(49.9f, 0.1f);
    EXPECT_TRUE(c.calls.empty());
    // The earlier run stops 0.1 s short of 50 s; these two frames pass the due time even if the
    // steps sum slightly low.
    run_for(0.2f, 0.1f);
    EXPECT_EQ(c.calls.size(), 3000u);
    EXPECT_EQ(scene().scheduler().pending(), 0u);
}

TEST_F(DelayedCall, TimeScaleZeroHoldsEveryDelayWhileFramesGoOn) {
    auto& c = caller();
    c.delayed_call("Ping", 1.0f);
    run_for(0.5f, 0.1f);
    host.time().set_time_scale(0.0f);
    int64_t frames_before = host.time().frame();
    run_for(10.0f, 0.1f);
    EXPECT_TRUE(c.calls.empty());
    EXPECT_EQ(host.time().frame(), frames_before + 100);
    host.time().set_time_scale(1.0f);
    // Half the delay had passed before the pause, so game time reaches 1.0 s on the fifth of these
    // six frames.
    run_for(0.6f, 0.1f);
    ASSERT_EQ(c.calls.size(), 1u);
    EXPECT_NEAR(c.calls[0].second, 1.0, 1e-6);
}

TEST_F(DelayedCall, PendingRequestsEndWithTheirScript) {
    auto& c = caller();
    auto& other = make("Other").add_part<Caller>();
    // The destroyed script's memory goes at the end of its frame: ask a handle, not the script.
    Ref<Caller> other_ref(&other);
    c.delayed_call("Ping", 1.0f);
    c.delayed_call_repeating("Pong", 0.5f, 0.5f);
    other.delayed_call("Ping", 1.0f);
    other.delayed_call("Destroy", 0.5f);  // a call may end its own script
    run_for(2.0f, 0.1f);
    EXPECT_FALSE(other_ref.valid());
    EXPECT_EQ(c.calls.size(), 1u + 4u);  // Ping once, Pong at 0.5, 1.0, 1.5, 2.0
    scene().destroy(c.object());
    // The repeating Pong was still queued; destroying its object clears it at once, before another
    // frame runs.
    EXPECT_EQ(scene().scheduler().pending(), 0u);
    run_for(2.0f, 0.1f);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(DelayedCall, ANameTheScriptLacksDoesNothingButWarnsTheAuthor) {
    auto& c = caller();
    c.delayed_call("NoSuchOperation", 0.1f);
    // An unknown name is turned down when asked for, so nothing enters the queue.
    EXPECT_EQ(scene().scheduler().pending(), 0u);
    run_for(0.5f, 0.1f);
    EXPECT_TRUE(c.calls.empty());
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "NoSuchOperation"));
}

TEST_F(DelayedCall, ACallQueuedByADueCallWaitsForALaterFrame) {
    auto& c = caller();
    c.delayed_call("Reschedule", 0.0f);
    // Each run queues the next for the following frame, so three frames give exactly three calls.
    frames(3);
    EXPECT_EQ(c.calls.size(), 3u);
}

TEST_F(DelayedCall, LoadingAnotherSceneEndsEveryPendingCall) {
    auto& c = caller();
    c.delayed_call("Ping", 0.5f);
    Ref<Caller> old(&c);
    host.new_scene("Next");
    // The handle is already invalid when new_scene returns, so c must not be used from here on.
    EXPECT_FALSE(old.valid());
    run_for(1.0f, 0.1f);
    EXPECT_EQ(host.scene()->scheduler().pending(), 0u);
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he

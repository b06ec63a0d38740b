/*
 * Tests the pause menu and the death screen on a host stepped by hand in quarter-second frames.
 * Operations are called by name through HookDispatch, and their results are read from the scene
 * objects, the host's time scale and the static flag pause_menu::GameIsPaused. TickCounter is a
 * probe: its delayed call falls due only as game time advances. The flag outlives a scene, so the
 * tests also check what a new scene or a second menu sees of it.
 */
#include "flow/pause_menu.h"

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/hook_dispatch.h"
#include "core/scene.h"
#include "flow/ghadha.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Counts the calls of a delayed operation, to see whether game time runs.
class TickCounter : public SceneScript {
public:
    int32_t ticks = 0;
    // delayed_call() takes the operation's name as a string, so Tick must be registered here under
    // the name the tests pass.
    static void describe(ClassBuilder<TickCounter>& c) {
        c.field("ticks", &TickCounter::ticks);
        c.operation("Tick", &TickCounter::Tick);
    }
    void Tick() { ++ticks; }
};
HE_REGISTER_SCRIPT(TickCounter);

class PauseMenu : public testing::HostTest {
protected:
    static constexpr float dt = 0.25f;

    // A pause menu with its overlay, its first frame already run.
    pause_menu& menu_with_overlay() {
        SceneObject& overlay = make("PauseUI");
        pause_menu& m = make("Menu").add_part<pause_menu>();
        // The overlay is linked before the first frame runs, because that frame hides it: objects
        // start active, and the case with no operations expects it hidden.
        m.UI.reset(&overlay);
        frames(1, dt);
        return m;
    }
    // ASSERT_TRUE leaves only this helper on failure; the calling test goes on.
    void call(SceneScript& s, const char* op) { ASSERT_TRUE(HookDispatch::call(s, op)) << op; }
    bool overlay_shown() { return scene().find("PauseUI")->active_self(); }
};

TEST_F(PauseMenu, EachOperationSetsOverlayTimeScaleAndFlagFromEitherState) {
    struct Case {
        std::vector<const char*> ops;
        bool overlay;
        float time_scale;
        bool paused;
    };
    const Case cases[] = {
        {{}, false, 1, false},
        {{"Pause"}, true, 0, true},
        {{"Pause", "Pause"}, true, 0, true},
        {{"Pause", "Resume"}, false, 1, false},
        {{"Resume"}, false, 1, false},
        {{"Resume", "Pause"}, true, 0, true},
        // Clears the flag alone: time stays frozen and the overlay up.
        {{"Pause", "died_mar_gaya_sala"}, true, 0, false},
        {{"died_mar_gaya_sala"}, false, 1, false},
        {{"Pause", "died_mar_gaya_sala", "Resume"}, false, 1, false},
    };
    for (const Case& c : cases) {
        // Each case follows on what the one before left behind. {"Pause", "died_mar_gaya_sala"}
        // leaves the time scale at 0 and the next case expects 1 without a Resume, so the new
        // scene with its menu's first frame must restore it.
        host.new_scene("Case");
        pause_menu& m = menu_with_overlay();
        std::string seq;
        for (const char* op : c.ops) {
            call(m, op);
            seq += std::string(op) + " ";
        }
        SCOPED_TRACE(seq);
        EXPECT_EQ(overlay_shown(), c.overlay);
        EXPECT_EQ(host.time().time_scale(), c.time_scale);
        EXPECT_EQ(pause_menu::GameIsPaused, c.paused);
    }
}

TEST_F(PauseMenu, ASceneLoadedWhilePausedRunsNormallyFromItsFirstFrame) {
    pause_menu& old = menu_with_overlay();
    call(old, "Pause");
    ASSERT_EQ(host.time().time_scale(), 0.0f);

    // The old menu goes with its scene, so `old` must not be used from here on.
    host.new_scene("Next");
    SceneObject& overlay = make("PauseUI");
    pause_menu& m = make("Menu").add_part<pause_menu>();
    m.UI.reset(&overlay);
    TickCounter& counter = make("Clock").add_part<TickCounter>();
    counter.delayed_call("Tick", 1.0f);
    frames(1, dt);  // the first frame's delta is still 0; from the next one on time runs
    EXPECT_EQ(host.time().time_scale(), 1.0f);
    EXPECT_FALSE(pause_menu::GameIsPaused);
    EXPECT_FALSE(overlay.active_self());
    frames(3, dt);
    EXPECT_EQ(counter.ticks, 0);
    frames(1, dt);
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(PauseMenu, ThePauseHoldsEveryDelayWhileFramesGoOn) {
    pause_menu& m = menu_with_overlay();
    TickCounter& counter = make("Clock").add_part<TickCounter>();
    counter.delayed_call("Tick", 0.5f);
    call(m, "Pause");
    const double frozen = host.time().now();
    // Forty frames would be 10 s of game time, twenty times the delay. After Resume the whole 0.5
    // s is still to run, which takes two frames.
    frames(40, dt);
    EXPECT_EQ(host.time().now(), frozen);
    EXPECT_EQ(counter.ticks, 0);
    call(m, "Resume");
    frames(2, dt);
    EXPECT_EQ(counter.ticks, 1);
}

TEST_F(PauseMenu, TheFlagIsOneValueForEveryInstanceAndShowsAsAField) {
    pause_menu& a = menu_with_overlay();
    pause_menu& b = make("Other").add_part<pause_menu>();
    b.UI.reset(scene().find("PauseUI"));
    frames(1, dt);
    const FieldInfo* field = a.part_class().field("GameIsPaused");
    ASSERT_NE(field, nullptr);
    call(a, "Pause");
    // The pause made through one menu is read through the other's field, then cleared the other
    // way round, so both addresses must lead to the same value.
    EXPECT_EQ(field->codec->write(field->address(b)), true);
    call(b, "died_mar_gaya_sala");
    EXPECT_EQ(field->codec->write(field->address(a)), false);
}

// The death screen's two operations undo what the ghost's kill leaves on screen.
TEST_F(PauseMenu, GhadhaHidesTheDeathOverlayAndGivesTheViewBackAfterAKill) {
    SceneObject& main_cam = make("Camera");
    SceneObject& kill_cam = make("KillCam");
    SceneObject& dead_ui = make("DeadUI");
    auto& g = make("Screens").add_part<ghadha>();
    g.deadUIscreen.reset(&dead_ui);
    g.MainCam.reset(&main_cam);
    g.AnotherCam.reset(&kill_cam);
    frames(1, dt);
    main_cam.set_active(false);  // as a kill leaves it

    call(g, "ScreenActivateabcdefghijklmnopqrstuvw");
    EXPECT_FALSE(dead_ui.active_self());
    EXPECT_FALSE(main_cam.active_self());
    call(g, "sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk");
    EXPECT_FALSE(kill_cam.active_self());
    EXPECT_TRUE(main_cam.active_self());

    // The kill camera goes first: with the main camera missing it is still switched off.
    kill_cam.set_active(true);
    g.MainCam.reset();
    call(g, "sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk");
    EXPECT_FALSE(kill_cam.active_self());
    // The empty MainCam gives one logged error, while HookDispatch::call still returns true, or
    // call() would have failed.
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace he

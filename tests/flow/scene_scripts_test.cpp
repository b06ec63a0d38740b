// The scene flow's small scripts: scene changes by build index, the intro's
// cut, the timed sound, the objects hidden at the start, the mode chooser's
// taps and the cue scripts.

#include <functional>
#include <string>
#include <vector>

#include "ads/velto_ads2.h"
#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/hook_dispatch.h"
#include "core/physics/colliders.h"
#include "core/physics/physics_world.h"
#include "core/scene.h"
#include "flow/audio_player.h"
#include "flow/cameraswicher.h"
#include "flow/game_mode.h"
#include "flow/gotoscreen.h"
#include "flow/inert_scripts.h"
#include "flow/phone_ui_controler.h"
#include "flow/pilotanim.h"
#include "flow/self_distruction.h"
#include "flow/starts.h"
#include "flow/test_mover.h"
#include "flow/wait_and_go.h"
#include "support/host_fixture.h"
#include "support/temp_dir.h"
#include "../core/audio/wav_bytes.h"

namespace he {
namespace {

const std::string kSceneScriptFixtures = std::string(HE_TEST_DATA) + "/flow/fixtures/";

// Every test starts in a scene named "Test" with the fixture build list loaded, so loads by index
// can succeed and a different scene name shows that a change took place.
class SceneScripts : public testing::HostTest {
protected:
    static constexpr float dt = 0.25f;  // exact in binary: delays land on frame boundaries

    SceneScripts() {
        Problems problems;
        // gtest's fatal assertions cannot be used in a constructor, so this is an EXPECT, and a
        // failed load lets the test go on.
        EXPECT_TRUE(host.build_list().load(kSceneScriptFixtures + "flow_build.json", problems)) << problems.format();
    }
    std::string scene_name() { return host.scene()->name(); }
    void call(SceneScript& s, const char* op) {
        ASSERT_TRUE(HookDispatch::call(s, op)) << op;
        // Scene changes and destruction asked for by the operation take effect here, so a test can
        // check them without another frame. Afterwards `s` may refer to a script that is gone.
        host.settle();
    }
};

TEST_F(SceneScripts, EverySceneChangeLandsOnItsBuildIndexAtItsTime) {
    struct Case {
        const char* what;
        // Adds the script to the object and sets its fields. The lambdas spell out the
        // SceneScript& return type because a deduced one would be a value, and the caller needs
        // the script that lives in the scene.
        std::function<SceneScript&(SceneObject&)> attach;
        const char* operation;  // none: the script moves on by itself from its first frame
        const char* scene;      // scene names of the fixture build list: 0 menu, 1 waitswitch, 2 game, 3 ending
        // At 0.25 s a frame, 12 frames are Waitswitch's 3 s and 8 are wait_and_go's 2 s; with 0
        // the scene has changed by the time call() returns.
        int wait_frames;        // frames of dt before the load
    };
    const Case cases[] = {
        {"sTARTs.NextScene", [](SceneObject& o) -> SceneScript& { return o.add_part<sTARTs>(); }, "NextScene", "waitswitch", 0},
        {"Gotoscreen.NextScene",
         [](SceneObject& o) -> SceneScript& {
             auto& g = o.add_part<Gotoscreen>();
             g.SceneNumber = 3;
             return g;
         },
         "NextScene", "ending", 0},
        {"Gotoscreen.Waitswitch",
         [](SceneObject& o) -> SceneScript& {
             auto& g = o.add_part<Gotoscreen>();
             g.SceneNumber = 2;
             return g;
         },
         "Waitswitch", "game", 12},
        {"pilotanim.loadScene", [](SceneObject& o) -> SceneScript& { return o.add_part<pilotanim>(); }, "loadScene", "menu", 0},
        {"VeltoAds2.StartGame",
         [](SceneObject& o) -> SceneScript& {
             auto& v = o.add_part<VeltoAds2>();
             v.SceneNumber = 1;
             return v;
         },
         "StartGame", "waitswitch", 0},
        {"wait_and_go", [](SceneObject& o) -> SceneScript& { return o.add_part<wait_and_go>(); }, nullptr, "game", 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.new_scene("Start");
        SceneScript& s = c.attach(make("Screen"));
        frames(1, dt);  // the first frame: wait_and_go's wait starts here
        if (c.operation) call(s, c.operation);
        if (c.wait_frames > 0) {
            // All the frames but the last must leave the scene alone and the last must change it,
            // so a load one frame early or late fails.
            frames(c.wait_frames - 1, dt);
            EXPECT_EQ(scene_name(), "Start");
            frames(1, dt);
        }
        EXPECT_EQ(scene_name(), c.scene);
    }
}

TEST_F(SceneScripts, WaitAndGoHoldsWhilePausedAndEndsWithAnEarlierSceneChange) {
    auto& w = make("Intro").add_part<wait_and_go>();
    frames(1, dt);
    EXPECT_EQ(w.running_routines(), 1u);
    host.time().set_time_scale(0.0f);
    // Twenty frames of 0.25 s are 5 s, well past the 2 s wait, but at time scale 0 none of it
    // counts. The 8 frames after the pause are the whole wait.
    frames(20, dt);
    EXPECT_EQ(scene_name(), "Test");
    host.time().set_time_scale(1.0f);
    frames(8, dt);
    EXPECT_EQ(scene_name(), "game");

    // Another load first: the routine goes with its scene and asks for nothing later.
    host.new_scene("Intro");
    make("Intro").add_part<wait_and_go>();
    frames(1, dt);
    // Index 3 is "ending". Had the routine survived, its load of "game" would have replaced it
    // within the 5 s that follow.
    host.load_scene(3);
    host.settle();
    frames(20, dt);
    EXPECT_EQ(scene_name(), "ending");
}

TEST_F(SceneScripts, PilotanimCutsAtSixteenSecondsInItsOrder) {
    SceneObject& crying = make("Crying");
    SceneObject& dyeing = make("Dyeing");
    SceneObject& panel = make("Panel");
    dyeing.set_active(false);
    panel.set_active(false);
    auto& p = make("Intro").add_part<pilotanim>();
    p.Crying.reset(&crying);
    p.dyeing.reset(&dyeing);
    p.panel.reset(&panel);
    // The first frame has a delta of 0, so these 64 frames bring the script to 63 * 0.25 = 15.75
    // s, and one more brings it to exactly 16 s.
    frames(1 + 16 * 4 - 1, dt);
    EXPECT_TRUE(crying.active_self());
    EXPECT_FALSE(dyeing.active_self());
    frames(1, dt);
    EXPECT_FALSE(crying.active_self());
    EXPECT_TRUE(dyeing.active_self());
    EXPECT_TRUE(panel.active_self());
    EXPECT_EQ(scene_name(), "Test");  // the cut stays in the intro; the panel's control leaves it

    // A missing figure stops the cut there: what comes before it is done, what comes after is not.
    host.new_scene("Again");
    SceneObject& crying2 = make("Crying");
    SceneObject& panel2 = make("Panel");
    panel2.set_active(false);
    auto& q = make("Intro").add_part<pilotanim>();
    // `dyeing` is left empty, so the cut at 16 s hides Crying, fails at dyeing with one logged
    // error and does not reach the panel.
    q.Crying.reset(&crying2);
    q.panel.reset(&panel2);
    frames(1 + 16 * 4, dt);
    EXPECT_FALSE(crying2.active_self());
    EXPECT_FALSE(panel2.active_self());
    EXPECT_EQ(errors(), 1u);
}

TEST_F(SceneScripts, AudioPlayerWaitsExactlyItsWholeSeconds) {
    const std::string dir = testing::unique_temp_dir();
    testing::WavLayout clip;
    clip.data = testing::silence16(80000);  // ten seconds at 8 kHz
    testing::write_file(dir + "bell.wav", testing::wav_bytes(clip));
    Audio& audio = *host.service<Audio>();
    audio.set_device(std::make_unique<NullAudioDevice>());
    audio.set_asset_root(dir);

    SceneObject& bell = make("Bell");
    // The object is inactive while the source is added and set up, so playOnAwake is already false
    // when it becomes active, and the clip is left for audioPlayer to start.
    bell.set_active(false);
    auto& sound = bell.add_part<SoundSource>();
    sound.clip = "bell.wav";
    sound.playOnAwake = false;
    bell.set_active(true);
    auto& player = make("Player").add_part<audioPlayer>();
    player.aud.reset(&sound);
    player.Wait_Time = 3;

    frames(1, dt);
    const double started = host.time().now();
    // Counting starts after the first frame: eleven more give 2.75 s, and the twelfth gives
    // exactly 3 s.
    frames(11, dt);
    EXPECT_FALSE(sound.is_playing());
    frames(1, dt);
    EXPECT_TRUE(sound.is_playing());
    EXPECT_DOUBLE_EQ(host.time().now() - started, 3.0);
}

TEST_F(SceneScripts, PhoneUiControlerHidesAllNineWhateverTheSceneStored) {
    std::vector<SceneObject*> g;
    auto& c = make("Phone").add_part<phone_UI_CONTROLER>();
    // Pointers to the nine fields let one loop fill them in order, so g[i] is what the field
    // numbered i + 1 refers to.
    Ref<SceneObject>* slots[] = {&c.g1, &c.g2, &c.g3, &c.g4, &c.g5, &c.g6, &c.g7, &c.g8, &c.g9};
    for (int i = 0; i < 9; ++i) {
        g.push_back(&make("g" + std::to_string(i + 1)));
        if (i % 3 == 1) g.back()->set_active(false);
        slots[i]->reset(g.back());
    }
    for (SceneObject* o : g) o->set_active(true);  // whatever the scene stored: here, all shown
    frames(1, dt);
    for (SceneObject* o : g) EXPECT_FALSE(o->active_self()) << o->name();
    g[4]->set_active(true);
    frames(5, dt);
    EXPECT_TRUE(g[4]->active_self());  // the first frame only
}

TEST_F(SceneScripts, GameModeShowsItsObjectsOnEveryTapAndNeverHidesThem) {
    SceneObject& modes = make("Modes");
    SceneObject& esc = make("Esc");
    modes.set_active(false);
    esc.set_active(false);
    SceneObject& chooser = make("Chooser");
    // Five units along +z, where the taps' rays from the origin meet its collider.
    chooser.placement().set_position({0, 0, 5});
    chooser.add_part<BoxCollider>();
    auto& m = chooser.add_part<GameMode>();
    m.Modes.reset(&modes);
    m.Esc.reset(&esc);
    frames(1, dt);

    ASSERT_TRUE(physics(host).tap({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(modes.active_self());
    EXPECT_TRUE(esc.active_self());
    frames(10, dt);
    EXPECT_TRUE(modes.active_self());

    modes.set_active(false);  // hidden by someone else: the next tap shows it again
    ASSERT_TRUE(physics(host).tap({0, 0, 0}, {0, 0, 1}));
    EXPECT_TRUE(modes.active_self());
}

TEST_F(SceneScripts, CueScriptsSwitchTheirObjects) {
    SceneObject& main_cam = make("MainCam");
    SceneObject& other_cam = make("OtherCam");
    other_cam.set_active(false);
    auto& cams = make("Cams").add_part<cameraswicher>();
    // CurrentCam holds the other camera, not the one in use: setOtherCam shows it and hides
    // ManinCam, and setMainCam does the reverse.
    cams.CurrentCam.reset(&other_cam);
    cams.ManinCam.reset(&main_cam);
    SceneObject& box = make("Box");
    // TEST here is the script class. gtest's TEST is a function-like macro and expands only when
    // an opening parenthesis follows the name, so the class can still be named as a template
    // argument.
    auto& t = make("Test").add_part<TEST>();
    t.nachoBOX.reset(&box);
    frames(1, dt);

    call(cams, "setOtherCam");
    EXPECT_TRUE(other_cam.active_self());
    EXPECT_FALSE(main_cam.active_self());
    call(cams, "setMainCam");
    EXPECT_FALSE(other_cam.active_self());
    EXPECT_TRUE(main_cam.active_self());

    call(t, "nacho");
    EXPECT_EQ(box.placement().position(), Vec3(490.53f, 1.0f, 439.0f));
}

TEST_F(SceneScripts, SelfDistructionMayDestroyItsOwnObjectMidCall) {
    SceneObject& self = make("Self");
    auto& s = self.add_part<SelfDistruction>();
    s.Self.reset(&self);
    frames(1, dt);
    call(s, "Disable");
    EXPECT_FALSE(self.active_self());
    call(s, "Enable");
    EXPECT_TRUE(self.active_self());

    // Due after four frames, so the eight below go well past the moment it would have run on the
    // destroyed object.
    s.delayed_call("Disable", 1.0f);
    // The operation destroys the object it runs on; `self` and `s` must not be used after this
    // line.
    call(s, "Destory");
    EXPECT_EQ(scene().find("Self"), nullptr);
    frames(8, dt);  // its pending call went with it
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SceneScripts, TheInertScriptsAttachByNameAndDoNothing) {
    for (const char* name : {"EscapeChamber", "NextDay", "hellohgj", "grendtrig", "NewBehaviourScript"}) {
        const PartClass* cls = Registry::global().find(name);
        ASSERT_NE(cls, nullptr) << name;
        EXPECT_TRUE(cls->is_script());
        EXPECT_TRUE(cls->fields().empty());
        EXPECT_TRUE(cls->operations().empty());
        make(name).add_part_of(*cls);
    }
    frames(3, dt);
    // The whole log has to be empty, not just free of errors, so a warning or message from one of
    // these scripts would fail the test too.
    EXPECT_EQ(host.log().entries().size(), 0u);
}

}  // namespace
}  // namespace he

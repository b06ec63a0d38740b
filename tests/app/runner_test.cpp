/*
 * Runs the command-line runner inside the test process and checks its exit code, its two output
 * streams and the JSON dump of the scene it ends with. A probe script on the fixture scene's
 * player counts the frames, key presses, touches and operation calls that reach it; its described
 * fields come back in the dump, where the tests look objects up by path. Whole runs go through
 * run_with, while the argument parser and the run length are also called directly, without a
 * scene.
 */
#include "runner/runner.h"

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/field_types.h"
#include "core/host.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;
using json = nlohmann::json;

// Records on the player what the runner's timeline did.
class RunnerProbe : public SceneScript {
public:
    float step = 1.0f;         // metres per StepForward
    Ref<SceneObject> target;   // what HideTarget hides
    int32_t calls = 0;         // StepForward calls
    int32_t escapes = 0;       // frames in which Escape went down
    int32_t frames = 0;        // frame ticks
    Vec2 lifted_at{0.0f};      // where the last touch ended
    Vec2 dragged{0.0f};        // sum of the touch deltas seen
    int32_t roll = 0;          // a draw of the host's random source at creation

    // The dump shows fields under these names and scene files set fields and call operations by
    // them, so a rename here must be followed in the fixtures and in the tests.
    static void describe(ClassBuilder<RunnerProbe>& c) {
        c.field("step", &RunnerProbe::step);
        c.field("target", &RunnerProbe::target);
        c.field("calls", &RunnerProbe::calls);
        c.field("escapes", &RunnerProbe::escapes);
        c.field("frames", &RunnerProbe::frames);
        c.field("lifted_at", &RunnerProbe::lifted_at);
        c.field("dragged", &RunnerProbe::dragged);
        c.field("roll", &RunnerProbe::roll);
        c.operation("StepForward", &RunnerProbe::StepForward);
        c.operation("HideTarget", &RunnerProbe::HideTarget);
    }
    void StepForward() {
        ++calls;
        placement().translate_local({0, 0, step});
    }
    void HideTarget() { target->set_active(false); }

private:
    // Makes the seed visible in the dump. The wide range, 0 to 2^30, makes it unlikely that two
    // seeds give the same number.
    void on_create() override { roll = host().random().range(0, 1 << 30); }
    void on_frame() override {
        ++frames;
        if (host().input().key_down(key::Escape)) ++escapes;
        // Deltas of all touches go into one sum, and a later ended touch overwrites the position
        // of an earlier one.
        for (const Touch& t : host().input().touches()) {
            dragged += t.delta;
            if (t.phase == TouchPhase::Ended) lifted_at = t.position;
        }
    }
};
HE_REGISTER_SCRIPT(RunnerProbe);

const std::string kRunnerFixtures = std::string(HE_TEST_DATA) + "/app/fixtures/";

// The streams are kept apart because the dump may go to out while the summary and problems go to
// err.
struct Outcome {
    int code;
    std::string out, err;
};

Outcome run_with(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    int code = run_command_line(args, out, err);
    return {code, out.str(), err.str()};
}

// Returns a pointer into dump, valid only while dump lives, or null when no object has that path.
const json* runner_object_at(const json& dump, const std::string& path) {
    for (const json& o : dump["objects"])
        if (o["path"] == path) return &o;
    return nullptr;
}

TEST(Runner, ReplaysATimelineOnASceneFileAndDumpsTheOutcome) {
    const std::string dump_file = testing::unique_temp_dir() + "runner_dump.json";
    // 120 frames at 60 fps are 2 s of frames, but the timeline stops the clock at 1.5 s, so the
    // frame count and the game time differ.
    Outcome r = run_with({"--scene", kRunnerFixtures + "runner_scene.json", "--timeline", kRunnerFixtures + "runner_timeline.json", "--frames",
                          "120", "--dump", dump_file});
    ASSERT_EQ(r.code, kRunOk) << r.err;
    EXPECT_THAT(r.err, HasSubstr("120 frames at 60 fps, game time 1.500 s, scene 'runner_fixture', 0 errors and 0 warnings"));

    std::ifstream file(dump_file);
    const json dump = json::parse(file);
    EXPECT_EQ(dump["scene"], "runner_fixture");
    EXPECT_EQ(dump["frame"], 120);
    EXPECT_NEAR(dump["time"].get<double>(), 1.5, 1e-4);  // the pause at 1.5 s held the clock
    EXPECT_EQ(dump["time_scale"], 0.0);
    EXPECT_EQ(dump["log"], json::array());

    const json* player = runner_object_at(dump, "Player");
    ASSERT_TRUE(player);
    EXPECT_NEAR((*player)["position"][2].get<double>(), 1.0, 1e-5);
    const json& probe = (*player)["parts"][0]["fields"];
    EXPECT_EQ(probe["calls"], 2);
    EXPECT_EQ(probe["escapes"], 1);
    EXPECT_EQ(probe["frames"], 120);  // frames go on during the pause
    EXPECT_EQ(probe["lifted_at"], json::array({300.0, 200.0}));
    EXPECT_NEAR(probe["dragged"][0].get<double>(), 200.0, 1e-3);
    EXPECT_NEAR(probe["dragged"][1].get<double>(), 100.0, 1e-3);
    EXPECT_EQ(probe["target"], "Ghost");
    const json* ghost = runner_object_at(dump, "Ghost");
    ASSERT_TRUE(ghost);
    EXPECT_EQ((*ghost)["active_self"], false);
    const json* button = runner_object_at(dump, "StepButton");
    ASSERT_TRUE(button);
    EXPECT_EQ((*button)["parts"][0]["class"], "Button");
    EXPECT_EQ((*button)["parts"][0]["fields"]["onClick"][0]["target"], "Player");
}

TEST(Runner, TheSeedReplaysTheSameRun) {
    auto dump_of = [](const std::string& seed) {
        // A dump file of - writes to the output stream, which run_with captures; 0.5 s at 60 fps
        // gives the 30 frames checked below.
        Outcome r = run_with({"--build", kRunnerFixtures + "build.json", "--seconds", "0.5", "--seed", seed, "--dump", "-", "--quiet"});
        EXPECT_EQ(r.code, kRunOk) << r.err;
        EXPECT_EQ(r.err, "");  // --quiet
        return r.out;
    };
    const std::string a = dump_of("7");
    // Whole dumps are compared as text, so anything that varies between runs of one seed fails
    // here. The next check needs at least one random draw to reach the dump.
    EXPECT_EQ(a, dump_of("7"));
    EXPECT_NE(a, dump_of("8"));
    EXPECT_EQ(json::parse(a)["frame"], 30);
}

TEST(Runner, BadInputFilesListEveryProblemAndRunNothing) {
    // Both files are wrong at once: one problem in the timeline and three in the scene make the 4,
    // so reading goes on after the first bad file.
    Outcome r = run_with({"--scene", kRunnerFixtures + "bad_scene.json", "--timeline", kRunnerFixtures + "bad_timeline.json", "--dump", "-"});
    EXPECT_EQ(r.code, kRunBadInput);
    EXPECT_EQ(r.out, "");  // no dump of a run that never happened
    EXPECT_THAT(r.err, HasSubstr("cannot run, 4 problems"));
    // The scene's problems are listed as pairs, the place and the name at fault. Each piece is
    // looked for by itself, so order is not checked.
    const std::string expected[] = {
        "bad_timeline.json:2:26: field 'key_down': unknown key \"NoSuchKey\"",
        "bad_scene.json:3:", "RunnerProbe.step",
        "bad_scene.json:4:", "NoSuchScript",
        "bad_scene.json:5:", "Nowhere",
    };
    for (const std::string& e : expected) EXPECT_THAT(r.err, HasSubstr(e));

    Outcome build = run_with({"--build", kRunnerFixtures + "bad_build.json"});
    EXPECT_EQ(build.code, kRunBadInput);
    EXPECT_THAT(build.err, HasSubstr("bad_build.json:1:"));
    Outcome index = run_with({"--build", kRunnerFixtures + "build.json", "--index", "3"});
    EXPECT_EQ(index.code, kRunBadInput);
    EXPECT_THAT(index.err, HasSubstr("build.json:1:13: field 'scenes': no scene at build index 3 (the list has 1 scene)"));
    Outcome missing = run_with({"--scene", kRunnerFixtures + "no_such_scene.json"});
    EXPECT_EQ(missing.code, kRunBadInput);
    EXPECT_THAT(missing.err, HasSubstr("no_such_scene.json"));
}

TEST(Runner, BadFlagsShowTheUsage) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    const std::string scene = kRunnerFixtures + "runner_scene.json";
    // The near misses matter: 1e300 is a number but out of range, 0x720 has a zero width, 2: has a
    // time but no file, and -1:shot.png has both but a negative time.
    const Case cases[] = {
        {{}, "give exactly one of --scene and --build"},
        {{"--scene", scene, "--build", "b.json"}, "give exactly one of --scene and --build"},
        {{"--scene", scene, "--frames", "10", "--seconds", "1"}, "give at most one of --frames and --seconds"},
        {{"--scene", scene, "--index", "1"}, "--index goes with --build"},
        {{"--scene", scene, "--fps", "0"}, "--fps needs a whole number from 1 to 10000, got '0'"},
        {{"--scene", scene, "--frames", "-2"}, "--frames needs a whole number 0 or more"},
        {{"--scene", scene, "--seconds", "soon"}, "--seconds needs a number"},
        {{"--scene", scene, "--seconds", "1e300"}, "--seconds needs a number from 0 to 10000000, got '1e300'"},
        {{"--scene", scene, "--seed", "-1"}, "--seed needs a whole number"},
        {{"--scene", scene, "--dump"}, "--dump needs a value"},
        {{"--scene", scene, "--quiet=yes"}, "--quiet takes no value"},
        {{"--scene", scene, "--screenshot", "shot.png"}, "--screenshot needs TIME:FILE with a time 0 or more in game seconds, got 'shot.png'"},
        {{"--scene", scene, "--screenshot", "-1:shot.png"}, "--screenshot needs TIME:FILE"},
        {{"--scene", scene, "--screenshot", "2:"}, "--screenshot needs TIME:FILE"},
        {{"--scene", scene, "--size", "1280"}, "--size needs WIDTHxHEIGHT in whole pixels from 1 to 16384, got '1280'"},
        {{"--scene", scene, "--size", "0x720"}, "--size needs WIDTHxHEIGHT"},
        {{"--scene", scene, "--fast"}, "unknown argument '--fast'"},
        {{"level.json"}, "unknown argument 'level.json'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        Outcome r = run_with(c.args);
        EXPECT_EQ(r.code, kRunBadFlags);
        EXPECT_THAT(r.err, HasSubstr("haunted-runner: " + c.error));
        EXPECT_THAT(r.err, HasSubstr("usage: haunted-runner"));
    }
    for (const char* flag : {"--help", "-h"}) {
        Outcome help = run_with({"--scene", scene, flag});
        EXPECT_EQ(help.code, kRunOk) << flag;
        EXPECT_THAT(help.out, HasSubstr("usage: haunted-runner")) << flag;
        // A run without --quiet writes its summary to err, so an empty err shows that help came
        // instead of the run, even with a valid scene given.
        EXPECT_EQ(help.err, "") << flag;
    }
    Outcome version = run_with({"--version"});
    EXPECT_EQ(version.code, kRunOk);
    EXPECT_THAT(version.out, ::testing::MatchesRegex("haunted-runner [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(Runner, ScreenshotsNeedADrawingBackEndAndSetTheRunsLength) {
    // Parsing alone accepts the flag; running refuses it, as run_command_line is given nothing to
    // draw with here.
    Outcome r = run_with({"--scene", kRunnerFixtures + "runner_scene.json", "--screenshot", "1:x.png"});
    EXPECT_EQ(r.code, kRunBadFlags);
    EXPECT_THAT(r.err, HasSubstr("--screenshot needs a drawing back end"));

    // Values may follow a flag as the next argument or after an equals sign, and a repeated
    // --screenshot adds a picture instead of replacing the last.
    ParsedRunArgs parsed = parse_run_args({"--scene", "s.json", "--screenshot", "2.5:a.png", "--screenshot=0:b:c.png", "--size", "640x360"});
    ASSERT_TRUE(parsed.options) << parsed.error;
    const RunOptions& o = *parsed.options;
    ASSERT_EQ(o.screenshots.size(), 2u);
    EXPECT_EQ(o.screenshots[0].time, 2.5);
    EXPECT_EQ(o.screenshots[1].file, "b:c.png");  // only the first colon splits
    EXPECT_EQ(o.width, 640);
    EXPECT_EQ(o.height, 360);
    // The last event at 1.0 s alone would give 60 frames; the later picture at 2.5 s wins, 2.5 x
    // 60 = 150.
    EXPECT_EQ(run_length(o, 1.0), 150);  // until the last picture is due, at 60 fps
}

TEST(Runner, RunLengthComesFromFramesSecondsOrTheTimeline) {
    struct Case {
        std::optional<int64_t> frames;
        std::optional<double> seconds;
        int fps;
        double last_event;
        int64_t expected;
    };
    // In the first row the event at 9 s would ask for 540 frames but 12 stands; 0.01 s is 0.6 of a
    // frame and becomes 1; the two last rows give 1 x 30 = 30 and 2.5 x 60 = 150.
    const Case cases[] = {
        {12, std::nullopt, 60, 9.0, 12},     // --frames wins over the timeline
        {std::nullopt, 5.0, 60, 0.0, 300},   // whole seconds land on whole frames
        {std::nullopt, 0.01, 60, 0.0, 1},    // part of a frame rounds up
        {std::nullopt, 0.0, 60, 0.0, 0},
        {std::nullopt, std::nullopt, 30, 0.0, 30},  // one second by default
        {std::nullopt, std::nullopt, 60, 2.5, 150}, // or until the last event is due
    };
    for (const Case& c : cases) {
        RunOptions o;
        o.frames = c.frames;
        o.seconds = c.seconds;
        o.fps = c.fps;
        EXPECT_EQ(run_length(o, c.last_event), c.expected);
    }
}

TEST(Runner, TheGameContentRunsCleanly) {
    Outcome r = run_with({"--build", std::string(HE_CONTENT_DIR) + "/build.json", "--seconds", "5", "--dump", "-"});
    ASSERT_EQ(r.code, kRunOk) << r.err;
    const json dump = json::parse(r.out);
    // The build list starts at the menu.
    EXPECT_EQ(dump["scene"], "menu");
    EXPECT_EQ(dump["frame"], 300);
    for (const json& line : dump["log"]) EXPECT_EQ(line["level"], "info") << line.dump();
    for (const char* path : {"MenuCamera", "ModeSign", "Flow", "Canvas/Title", "Canvas/Start"})
        EXPECT_TRUE(runner_object_at(dump, path)) << path;
    // The loop's EXPECT carries on after a miss, so this ASSERT stops the test before the null
    // pointer would be dereferenced.
    ASSERT_TRUE(runner_object_at(dump, "MenuCamera"));
    EXPECT_EQ((*runner_object_at(dump, "MenuCamera"))["tag"], "MainCamera");
}

}  // namespace
}  // namespace he

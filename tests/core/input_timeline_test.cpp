/*
 * Checks that a JSON list of timed events is parsed, turned into per-frame input and played on a
 * host. The plain tests pass frame end times to next_frame and inspect the touches and mouse it
 * returns. The host tests use play_frame, which also runs calls, button presses and time scale
 * changes, and then read the host's input, its log or a probe script's recorded times. The last
 * tests feed in bad text and check that each problem carries its place in the file.
 */
#include "runner/input_timeline.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/ui/button.h"
#include "support/host_fixture.h"

namespace he {
namespace {

using ::testing::HasSubstr;

// Text that fails to parse marks the test as failed and yields an empty timeline, so the caller
// can go on without reading an empty optional.
InputTimeline timeline(const std::string& text) {
    Problems problems;
    auto t = InputTimeline::parse(text, "timeline.json", problems);
    EXPECT_TRUE(problems.empty()) << problems.format();
    return t ? *t : InputTimeline{};
}

// Frame times in tenths of a second keep the expectations exact.
std::vector<TimelineFrame> frames_of(InputTimeline& t, int n) {
    std::vector<TimelineFrame> out;
    // The argument is the time the frame ends, so an event belongs to the first frame whose end
    // reaches its time: one at 0.15 s shows up in frame 2.
    for (int i = 1; i <= n; ++i) out.push_back(t.next_frame(i * 0.1));
    return out;
}

// What one frame should report for a single finger; delta is the movement since the frame before.
struct TouchRow {
    int frame;  // 1-based, ending at frame * 0.1 s
    TouchPhase phase;
    Vec2 position, delta;
};

TEST(InputTimeline, TouchGoesThroughItsPhasesWithPerFrameDeltas) {
    InputTimeline t = timeline(R"({ "screen": [800, 600], "events": [
        { "at": 0.1, "touch": 0, "down": [100, 100] },
        { "at": 0.2, "touch": 0, "move": [200, 140], "over": 0.2 },
        { "at": 0.6, "touch": 0, "up": true } ] })");
    // The move covers [100, 100] to [200, 140] between 0.2 s and 0.4 s. Frame 3 ends halfway, at
    // [150, 120], and frame 4 at the target, so each reports a delta of [50, 20].
    const TouchRow rows[] = {
        {1, TouchPhase::Began, {100, 100}, {0, 0}},
        {2, TouchPhase::Stationary, {100, 100}, {0, 0}},  // the move starts at the end of this frame
        {3, TouchPhase::Moved, {150, 120}, {50, 20}},
        {4, TouchPhase::Moved, {200, 140}, {50, 20}},
        {5, TouchPhase::Stationary, {200, 140}, {0, 0}},
        {6, TouchPhase::Ended, {200, 140}, {0, 0}},
    };
    auto got = frames_of(t, 7);
    for (const TouchRow& r : rows) {
        SCOPED_TRACE("frame " + std::to_string(r.frame));
        const InputFrame& in = got[r.frame - 1].input;
        EXPECT_EQ(in.screen_width, 800);
        EXPECT_EQ(in.screen_height, 600);
        ASSERT_EQ(in.touches.size(), 1u);
        EXPECT_EQ(in.touches[0].finger_id, 0);
        EXPECT_EQ(in.touches[0].phase, r.phase);
        EXPECT_NEAR(in.touches[0].position.x, r.position.x, 1e-3);
        EXPECT_NEAR(in.touches[0].position.y, r.position.y, 1e-3);
        EXPECT_NEAR(in.touches[0].delta.x, r.delta.x, 1e-3);
        EXPECT_NEAR(in.touches[0].delta.y, r.delta.y, 1e-3);
    }
    // Ended is reported for one frame only; in frame 7 the finger is gone.
    EXPECT_TRUE(got[6].input.touches.empty());
    EXPECT_EQ(t.pending(), 0u);
}

TEST(InputTimeline, OneFramePerPhaseAndFingersInIdOrder) {
    // Finger 1 touches and lifts within one frame and is cancelled; finger 0
    // jumps (a move without "over") while it is down; a lifted finger can touch again.
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0.05, "touch": 1, "down": [10, 10] },
        { "at": 0.06, "touch": 0, "down": [50, 50] },
        { "at": 0.07, "touch": 1, "up": true, "cancel": true },
        { "at": 0.08, "touch": 1, "down": [20, 20] },
        { "at": 0.15, "touch": 0, "move": [70, 50] },
        { "at": 0.25, "touch": 0, "up": true } ] })");
    // Four events fall within frame 1, but a finger shows one phase per frame. Finger 1 therefore
    // begins in frame 1, is cancelled in frame 2 and begins again in frame 3, although all three
    // events were due by 0.08 s.
    auto got = frames_of(t, 4);
    auto phases = [](const InputFrame& in) {
        std::vector<std::pair<int, TouchPhase>> out;
        for (const Touch& touch : in.touches) out.push_back({touch.finger_id, touch.phase});
        return out;
    };
    using P = TouchPhase;
    // Finger 1 touched first, at 0.05 s, yet finger 0 is listed first: the order is by id, not by
    // time.
    EXPECT_EQ(phases(got[0].input), (std::vector<std::pair<int, P>>{{0, P::Began}, {1, P::Began}}));
    EXPECT_EQ(phases(got[1].input), (std::vector<std::pair<int, P>>{{0, P::Moved}, {1, P::Cancelled}}));
    EXPECT_FLOAT_EQ(got[1].input.touches[0].delta.x, 20.0f);
    EXPECT_EQ(phases(got[2].input), (std::vector<std::pair<int, P>>{{0, P::Ended}, {1, P::Began}}));
    EXPECT_FLOAT_EQ(got[2].input.touches[1].position.x, 20.0f);
    // Finger 1 is never lifted the second time, so it stays on as Stationary after finger 0 has
    // gone.
    EXPECT_EQ(phases(got[3].input), (std::vector<std::pair<int, P>>{{1, P::Stationary}}));
}

TEST(InputTimeline, MouseGlidesAndReportsItsDelta) {
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0.1, "mouse": [100, 100] },
        { "at": 0.1, "mouse": [300, 100], "over": 0.2 } ] })");
    auto got = frames_of(t, 4);
    // The pointer starts at the origin, so the first jump counts as a delta of 100 on both axes.
    // The glide starts at the same moment from where that jump landed and covers 200 pixels in two
    // frames, 100 in each.
    const float xs[] = {100, 200, 300, 300}, dxs[] = {100, 100, 100, 0};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(got[i].input.mouse_position.x, xs[i], 1e-3);
        EXPECT_NEAR(got[i].input.mouse_delta.x, dxs[i], 1e-3);
        EXPECT_NEAR(got[i].input.mouse_delta.y, i == 0 ? 100 : 0, 1e-3);
    }
}

class TimelineOnHost : public testing::HostTest {};

TEST_F(TimelineOnHost, KeysGoDownStayHeldAndComeUp) {
    // Keys may be given by name or by number: 27 releases the key pressed as "Escape", and
    // "Mouse0" releases the one pressed as 323.
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0.1, "key_down": "Escape" },
        { "at": 0.1, "key_down": 323 },
        { "at": 0.1, "key_up": "Mouse0" },
        { "at": 0.3, "key_up": 27 },
        { "at": 0.3, "key_down": "W" } ] })");
    struct Row {
        bool esc_down, esc_held, esc_up, mouse_down, mouse_held, mouse_up, w_held;
    };
    const Row rows[] = {
        {true, true, false, true, true, false, false},    // the release of Mouse0 in its press frame waits
        {false, true, false, false, false, true, false},
        {false, false, true, false, false, false, true},  // upper case names the same key as "w"
        {false, false, false, false, false, false, true},
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        // The input read after play_frame is still that of the frame just played, so down and up
        // can be checked before the next one begins.
        t.play_frame(host, 0.1);
        const Input& in = host.input();
        const Row& r = rows[i];
        EXPECT_EQ(in.key_down(key::Escape), r.esc_down);
        EXPECT_EQ(in.key_held(key::Escape), r.esc_held);
        EXPECT_EQ(in.key_up(key::Escape), r.esc_up);
        EXPECT_EQ(in.key_down(key::Mouse0), r.mouse_down);
        EXPECT_EQ(in.key_held(key::Mouse0), r.mouse_held);
        EXPECT_EQ(in.key_up(key::Mouse0), r.mouse_up);
        EXPECT_EQ(in.key_held('w'), r.w_held);
    }
}

// Records when its operations run, in game and real time.
class TimelineProbe : public SceneScript {
public:
    std::vector<double> marks;       // game times of Mark
    std::vector<double> real_marks;  // real times of Mark
    int frames_seen = 0;

    static void describe(ClassBuilder<TimelineProbe>& c) {
        // The timeline's "operation" value is looked up among these names.
        c.operation("Mark", &TimelineProbe::Mark);
        c.operation("MarkLater", &TimelineProbe::MarkLater);
    }
    void Mark() {
        marks.push_back(host().time().now());
        real_marks.push_back(host().time().real_now());
    }
    // The delay counts game time, so a pause after the request makes it longer in real time.
    void MarkLater() { delayed_call("Mark", 1.0f); }

private:
    void on_frame() override { ++frames_seen; }
};
HE_REGISTER_SCRIPT(TimelineProbe);

TEST_F(TimelineOnHost, CallsRunByNameAtTheirTimeAndAPauseHoldsDelays) {
    auto& probe = make("Ghost").add_part<TimelineProbe>();
    make("Child", &make("Other"));
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0.5, "call": "Ghost", "script": "TimelineProbe", "operation": "Mark" },
        { "at": 0.5, "call": "Ghost", "script": "TimelineProbe", "operation": "MarkLater" },
        { "at": 1.0, "time_scale": 0 },
        { "at": 2.0, "time_scale": 1 } ] })");
    for (int i = 0; i < 40; ++i) t.play_frame(host, 0.1);

    // The pause stood still from 1 s to 2 s of real time, so the delay of
    // 1 s asked at 0.5 s lands at 1.5 s of game time, 2.5 s of real time.
    ASSERT_EQ(probe.marks.size(), 2u);
    EXPECT_NEAR(probe.marks[0], 0.5, 1e-5);
    EXPECT_NEAR(probe.real_marks[0], 0.5, 1e-5);
    EXPECT_NEAR(probe.marks[1], 1.5, 1e-5);
    EXPECT_NEAR(probe.real_marks[1], 2.5, 1e-5);
    EXPECT_EQ(probe.frames_seen, 40);  // frames went on during the pause
    // Forty frames of 0.1 s are 4 s of real time; the pause takes 1 s of it, leaving 3 s of game
    // time.
    EXPECT_NEAR(host.time().now(), 3.0, 1e-5);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(TimelineOnHost, CallsThatMissLogOneErrorEach) {
    make("Ghost").add_part<TimelineProbe>();
    // Each event fails one step later than the one before: the object is not found, then the
    // script on it, then the operation on that script.
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0, "call": "Nobody", "script": "TimelineProbe", "operation": "Mark" },
        { "at": 0, "call": "Ghost", "script": "NoSuchScript", "operation": "Mark" },
        { "at": 0, "call": "Ghost", "script": "TimelineProbe", "operation": "Vanish" } ] })");
    t.play_frame(host, 0.1);
    const auto& log = host.log().entries();
    ASSERT_EQ(log.size(), 3u);
    // The position is that of the event's opening brace: second line of the text, after eight
    // spaces.
    EXPECT_THAT(log[0].text, HasSubstr("timeline call at 0 s (timeline.json:2:9): no object at 'Nobody'"));
    EXPECT_THAT(log[1].text, HasSubstr("object 'Ghost' has no script 'NoSuchScript'"));
    EXPECT_THAT(log[2].text, HasSubstr("script 'TimelineProbe' has no operation 'Vanish'"));
    // Once the object has been found, the entry carries its name as context.
    EXPECT_EQ(log[2].context, "Ghost");
}

TEST_F(TimelineOnHost, PressRunsTheButtonsBindingsAndMissesAreLogged) {
    auto& ghost = make("Ghost");
    auto& probe = ghost.add_part<TimelineProbe>();
    auto& canvas = make("Canvas");
    Button& start = make("Start", &canvas).add_part<Button>();
    // The same binding is added twice on purpose: one press must run both, not merge them.
    start.on_click().push_back({Ref<SceneObject>(&ghost), "TimelineProbe", "Mark"});
    start.on_click().push_back({Ref<SceneObject>(&ghost), "TimelineProbe", "Mark"});
    make("Quit", &canvas).add_part<Button>().set_interactable(false);
    make("Label", &canvas);
    InputTimeline t = timeline(R"({ "events": [
        { "at": 0.5, "press": "Canvas/Start" },
        { "at": 0.6, "press": "Canvas/Quit" },
        { "at": 0.6, "press": "Canvas/Label" },
        { "at": 0.6, "press": "Canvas/Nothing" } ] })");
    for (int i = 0; i < 6; ++i) t.play_frame(host, 0.1);

    ASSERT_EQ(probe.marks.size(), 2u);  // both bindings, at the press's time
    EXPECT_NEAR(probe.marks[0], 0.5, 1e-5);
    const auto& log = host.log().entries();
    // The press on Start logs nothing. The other three share the sixth frame and log in file
    // order.
    ASSERT_EQ(log.size(), 3u);
    // The object and its Button exist here and the button merely refuses the press, so this is a
    // warning; the two misses after it are errors.
    EXPECT_EQ(log[0].level, LogLevel::Warning);
    EXPECT_THAT(log[0].text, HasSubstr("the button on 'Canvas/Quit' is not interactable"));
    EXPECT_EQ(log[1].level, LogLevel::Error);
    EXPECT_THAT(log[1].text, HasSubstr("timeline press at 0.6 s (timeline.json:4:9): object 'Canvas/Label' has no Button"));
    EXPECT_THAT(log[2].text, HasSubstr("no object at 'Canvas/Nothing'"));
}

TEST(InputTimeline, EveryProblemOfABadFileIsListedWithItsPosition) {
    const std::string text = R"({ "screen": [1280, 0],
  "events": [
    { "at": 0.5, "touch": 0, "move": [1, 2] },
    { "at": 0.4, "key_down": "Escpe" },
    { "at": 1, "mouse": [1, 2], "speed": 3 },
    { "at": 2, "press": 5 },
    { "at": 3, "time_scale": -1 },
    { "at": 3, "touch": 0, "down": [0, 0], "key_up": 27 },
    { "at": 3, "touch": 0, "down": [0, 0] },
    { "at": 3, "touch": 0, "down": [0, 0] },
    { "at": "soon", "call": "Ghost", "script": "enemy_control" },
    { "touch": 2, "up": true }
  ],
  "fps": 60 })";
    struct Expect {
        int line;
        std::string field, message;
    };
    const Expect expected[] = {
        {1, "screen", "expected [width, height] in whole pixels"},
        {3, "touch", "finger 0 is not down"},
        {4, "at", "events must be in time order: 0.4 s comes after 0.5 s"},
        {4, "key_down", "unknown key \"Escpe\""},
        {5, "speed", "unknown key in a \"mouse\" event"},
        {6, "press", "expected the path of a button's object"},
        {7, "time_scale", "expected a time scale"},
        {8, "key_up", "an event does one thing"},
        {10, "touch", "finger 0 is already down"},
        {11, "at", "expected a time in seconds"},
        {11, "operation", "a call names the operation's name"},
        {12, "at", "the event has no \"at\""},
        {12, "touch", "finger 2 is not down"},
        {14, "fps", "unknown key"},
    };
    Problems problems;
    // A single problem is enough for parse to return nothing, but it still reads on to the end so
    // that an author sees every fault at once.
    EXPECT_FALSE(InputTimeline::parse(text, "bad.json", problems));
    for (const Expect& e : expected) {
        bool found = false;
        for (const Problem& p : problems.list())
            found = found || (p.line == e.line && p.field == e.field && p.message.find(e.message) != std::string::npos);
        EXPECT_TRUE(found) << "line " << e.line << ", " << e.field << ": " << e.message << "\nin:\n" << problems.format();
    }
    // The loop above shows that each expected problem is present; equal counts show that there are
    // no extra ones.
    EXPECT_EQ(problems.size(), std::size(expected)) << problems.format();
    for (const Problem& p : problems.list()) {
        EXPECT_EQ(p.file, "bad.json");
        EXPECT_GT(p.column, 0) << p.format();
    }
    // Columns point at the value at fault.
    auto at = [&](const std::string& field, int line) {
        for (const Problem& p : problems.list())
            if (p.field == field && p.line == line) return p.column;
        // Zero means no such problem; it cannot be mistaken for a column, since those were just
        // checked to be above zero.
        return 0;
    };
    EXPECT_EQ(at("key_down", 4), 30);
    // For an unknown key the column is that of its value, the 3 after "speed", not of the key
    // itself, which starts at column 33.
    EXPECT_EQ(at("speed", 5), 42);
}

TEST(InputTimeline, SyntaxErrorsAndMissingFilesAreProblems) {
    Problems problems;
    EXPECT_FALSE(InputTimeline::parse("{ \"events\": [\n  { \"at\": 1, }\n] }", "broken.json", problems));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.list()[0].line, 2);
    EXPECT_FALSE(InputTimeline::load("/nonexistent/timeline.json", problems));
    // load adds to the same list, so the missing file becomes the second problem beside the syntax
    // error.
    EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
}  // namespace he

#pragma once
// An input timeline: touches, keys, the mouse, calls by name, button presses
// and time-scale changes written as timed events in a JSON file (docs/runner.md), replayed
// as one InputFrame per frame. The runner and scene tests drive a host with
// it so a run replays exactly, whatever the machine.
//
// Events are due on the first frame whose real time (seconds since the run
// began, counted at the end of the frame) reaches their "at". Input events
// shape that frame's InputFrame; calls, presses and time-scale changes are actions
// applied once that frame has run, so a delay asked for by a call counts
// from the event's frame and a pause starts with the next frame.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/problems.h"

namespace he {

class Host;
class JsonDocument;

// A call of an operation by name: object path, script class, operation.
struct TimelineCall {
    std::string object;
    std::string script;
    std::string operation;
};

// What the timeline does to the host after a frame has run.
struct TimelineAction {
    enum class Kind { Call, Press, TimeScale };
    Kind kind = Kind::Call;
    TimelineCall call;         // for Call; for Press only `object`, the button's object
    float time_scale = 1.0f;   // for TimeScale
    double at = 0.0;           // the event's time, for messages
    std::string where;         // "file:line:column" of the event, for messages
};

// Everything the timeline gives one frame.
struct TimelineFrame {
    InputFrame input;                   // what scripts read during the frame
    std::vector<TimelineAction> after;  // applied once the frame has run, in file order
};

// The longest run a timeline or the runner may ask for: about 116 days of
// game time, far inside what the clock and the frame count can hold.
inline constexpr double kMaxRunSeconds = 1e7;

class InputTimeline {
public:
    // A timeline without events on a 1280 x 720 screen.
    InputTimeline() = default;
    // Reads a timeline file; on problems adds every one of them and returns nothing.
    static std::optional<InputTimeline> load(const std::string& path, Problems& problems);
    // The same from text; `file_name` names it in problems.
    static std::optional<InputTimeline> parse(std::string text, std::string file_name, Problems& problems);

    int screen_width() const { return screen_width_; }
    int screen_height() const { return screen_height_; }
    // Replaces the screen size the frames report (the runner's --size).
    void set_screen_size(int width, int height) {
        screen_width_ = width;
        screen_height_ = height;
    }
    // Real seconds of each frame, as a recording of a play lists them ("frames");
    // empty when the timeline leaves the frame rate to whoever plays it.
    const std::vector<double>& frame_durations() const { return frame_durations_; }

    // Time of the last event, 0 when there is none.
    double last_event_time() const { return events_.empty() ? 0.0 : events_.back().at; }
    // Events not yet given to a frame.
    size_t pending() const { return events_.size() - next_ + held_.size(); }

    // Input and actions of the next frame, which ends at `frame_time` real
    // seconds since the run began. Frame times must not go backwards.
    TimelineFrame next_frame(double frame_time);

    // Runs one frame of `dt` real seconds on the host on the timeline's own
    // clock: the frame's input, the step, then its actions.
    void play_frame(Host& host, double dt);
    // Real seconds of frames played so far.
    double clock() const { return clock_; }

private:
    enum class Kind { TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Mouse, Call, Press, TimeScale };
    struct Event {
        double at = 0.0;
        Kind kind = Kind::Call;
        int finger = 0;        // touches
        Vec2 position{0.0f};   // touch down and move, mouse
        double over = 0.0;     // touch move, mouse: seconds the motion takes
        bool cancel = false;   // touch up: Cancelled instead of Ended
        int key = 0;           // keys
        TimelineCall call;     // calls; presses use `object`
        float time_scale = 1.0f;
        std::string where;
    };
    // A position that may be gliding from one point to another.
    struct Glide {
        Vec2 from{0.0f}, to{0.0f};
        double start = 0.0, end = 0.0;
        Vec2 at(double time) const;
        void go(Vec2 target, double when, double seconds);
    };
    struct Finger {
        Glide glide;
        Vec2 last{0.0f};  // position given to the previous frame
    };
    struct FrameState;
    class Parser;
    // The timeline of a document that may have failed to read: nothing unless every event was good.
    static std::optional<InputTimeline> from_document(const std::optional<JsonDocument>& doc, Problems found, Problems& problems);

    // Applies one due event to the frame being built; false when it must wait for the next frame.
    bool apply(const Event& e, FrameState& state);

    int screen_width_ = 1280;
    int screen_height_ = 720;
    std::vector<Event> events_;
    std::vector<double> frame_durations_;
    size_t next_ = 0;                  // first event not yet due
    std::vector<const Event*> held_;   // due, but waiting for the next frame
    std::map<int, Finger> fingers_;    // fingers down, by id
    Glide mouse_;
    Vec2 mouse_last_{0.0f};
    double clock_ = 0.0;
};

// Applies an action of a timeline: calls the operation by name, presses the
// screen button on an object (its bindings run as for a click), or sets the
// time scale. A missing object, script, operation or button is one error
// line in the log. A scene load asked for takes effect before it returns.
void apply_timeline_action(Host& host, const TimelineAction& action);

}  // namespace he

#pragma once
// Writes a play's input down as a runner timeline (docs/runner.md): each
// frame's real duration in "frames", and what changed in its input as events
// at the frame's end time, so `haunted-runner --timeline` replays the very
// same frames to the very same state. A bug report a developer can replay.
//
// What a timeline cannot say is not recorded: the screen is the first
// frame's (a later resize is left out, with a warning from `warnings()`), and
// the mouse delta is replayed as the change of the pointer's position.

#include <string>
#include <vector>

#include "core/input.h"
#include "core/result.h"

namespace he {

class TimelineRecorder {
public:
    // Takes one frame's input as the host is about to run it, `dt` real seconds long.
    void record(double dt, const InputFrame& frame);
    // Frames recorded so far.
    size_t frames() const { return durations_.size(); }
    // The timeline as the runner reads it.
    std::string text() const;
    // Writes text() to `path`, or says why it cannot.
    Result<void> save(const std::string& path) const;
    // What the recording had to leave out, one line each.
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    struct Event {
        double at;
        std::string body;  // the event's fields after "at", as JSON text
    };
    void add(std::string body) { events_.push_back({clock_, std::move(body)}); }

    double clock_ = 0.0;
    std::vector<double> durations_;
    std::vector<Event> events_;
    int width_ = 0, height_ = 0;
    Vec2 mouse_{0.0f};
    std::vector<std::string> warnings_;
};

}  // namespace he

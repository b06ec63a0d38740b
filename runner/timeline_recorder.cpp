/*
 * Turns live input into a JSON timeline text. Each recorded frame adds its duration and advances a
 * running clock, and whatever changed in that frame's input becomes an event body stamped with
 * that clock. The text is assembled from these lists only on request, and saving writes that same
 * text, so a recording can be read out at any point between frames.
 */
#include "runner/timeline_recorder.h"

#include <fstream>
#include <initializer_list>

#include <nlohmann/json.hpp>

namespace he {

namespace {
using json = nlohmann::json;

// Round-trip text of a number, so the replay sums the very same frame times.
std::string number(double v) { return json(v).dump(); }
// Built by appending: GCC 12 at -O3 warns falsely on "literal" + string (-Wrestrict).
std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& p : parts) out += p;
    return out;
}
// Coordinates widen from float to double before printing: 0.1f becomes 0.10000000149011612, which
// reads back as the same float.
std::string point(Vec2 p) { return joined({"[", number(p.x), ", ", number(p.y), "]"}); }
}  // namespace

void TimelineRecorder::record(double dt, const InputFrame& f) {
    // The clock must advance before any event is added, since add() stamps events with it. After
    // frames of 0.5 and 0.25, a touch in the second frame is stamped 0.75.
    clock_ += dt;
    durations_.push_back(dt);
    if (durations_.size() == 1) {
        width_ = f.screen_width;
        // Only the first differing size adds a warning; the empty list is the guard against one
        // per frame.
        height_ = f.screen_height;
    } else if ((f.screen_width != width_ || f.screen_height != height_) && warnings_.empty()) {
        warnings_.push_back(joined({"the screen changed size during the recording; the replay keeps ", std::to_string(width_), "x",
                                    std::to_string(height_)}));
    }
    // A stationary finger writes nothing, because only changes become events.
    for (const Touch& t : f.touches) {
        const std::string finger = joined({"\"touch\": ", std::to_string(t.finger_id)});
        switch (t.phase) {
            case TouchPhase::Began: add(joined({finger, ", \"down\": ", point(t.position)})); break;
            case TouchPhase::Moved: add(joined({finger, ", \"move\": ", point(t.position)})); break;
            case TouchPhase::Stationary: break;
            case TouchPhase::Ended: add(finger + ", \"up\": true"); break;
            case TouchPhase::Cancelled: add(finger + ", \"up\": true, \"cancel\": true"); break;
        }
    }
    for (int k : f.keys_down) add(joined({"\"key_down\": ", std::to_string(k)}));
    for (int k : f.keys_up) add(joined({"\"key_up\": ", std::to_string(k)}));
    // The remembered position starts at the origin, so a pointer resting there from the first
    // frame yields no event.
    if (f.mouse_position != mouse_) {
        mouse_ = f.mouse_position;
        add(joined({"\"mouse\": ", point(mouse_)}));
    }
}

// With no frame recorded the size is still 0 x 0, and 1280 x 720 is written instead.
std::string TimelineRecorder::text() const {
    // One event a line, so a recording reads and diffs like a hand-written timeline.
    std::string out = joined({"{\n  \"screen\": [", std::to_string(width_ > 0 ? width_ : 1280), ", ",
                              std::to_string(height_ > 0 ? height_ : 720), "],\n  \"frames\": ["});
    for (size_t i = 0; i < durations_.size(); ++i) {
        out += i ? ", " : "";
        out += number(durations_[i]);
    }
    out += "],\n  \"events\": [";
    for (size_t i = 0; i < events_.size(); ++i) {
        out += i ? ",\n    " : "\n    ";
        out += "{ \"at\": ";
        out += number(events_[i].at);
        out += ", ";
        out += events_[i].body;
        out += " }";
    }
    out += events_.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Result<void> TimelineRecorder::save(const std::string& path) const {
    std::ofstream file(path, std::ios::binary);
    file << text();
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!file) return failure(std::string("cannot write '") + path + "'", path);
    return {};
}

}  // namespace he

// Reading timeline files: every problem of a bad file is reported at once,
// with the line and column of the value at fault.

#include <cmath>
#include <initializer_list>
#include <set>
#include <string_view>

#include "core/field_codec.h"
#include "runner/input_timeline.h"
#include "core/json_document.h"
#include "core/key_names.h"

namespace he {

namespace {
using json = nlohmann::json;
using Pointer = json::json_pointer;

// Turns a timeline document into an InputTimeline or into a list of problems. load and parse both
// end in from_document, which runs one Parser over the document. run hands each top-level key to
// its own method, and event takes the events one at a time, finds the action and passes the event
// to the method for that kind. Problems go through fail and reading mostly carries on, so one pass
// finds as many as it can. Two things carry over between events, the latest accepted time and the
// fingers down, so events must be read in file order. A timeline comes out only when no problem
// was found.
std::string seconds_text(double s) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros: 2.50 gives "2.5 s" and 10000000
    // gives "1e+07 s".
    std::snprintf(buf, sizeof buf, "%g s", s);
    return buf;
}

// The one key that says what an event does, and the keys each kind may add.
struct Action {
    std::string_view key;
    // Only a view of its backing array. This works because kActions is at namespace scope, so the
    // arrays live as long as the table.
    std::initializer_list<std::string_view> extra;
};
constexpr std::string_view kTouchKeys[] = {"down", "move", "up"};
// event searches this table from the top, so with two actions in one event the earlier row counts
// as the one it "already has". A new row also needs a branch in event, where the last else treats
// whatever is left as a time scale.
const Action kActions[] = {
    {"touch", {"down", "move", "up", "over", "cancel"}},
    {"key_down", {}},
    {"key_up", {}},
    {"mouse", {"over"}},
    {"call", {"script", "operation"}},
    {"press", {}},
    {"time_scale", {}},
};
}  // namespace

// Nested in InputTimeline so that it can fill the private members directly. It holds references
// only, and its state is not reset between runs, so one object reads one document.
class InputTimeline::Parser {
public:
    Parser(const JsonDocument& doc, Problems& problems, InputTimeline& out) : doc_(doc), problems_(problems), out_(out) {}

    void run() {
        const json& root = doc_.root();
        if (!root.is_object()) {
            fail(Pointer(), "", "a timeline is an object with \"screen\" and \"events\", got " + json_kind(root));
            return;
        }
        // The sections do not depend on each other, so their order does not matter. A missing one
        // keeps its default: {} is a valid timeline without events.
        for (const auto& [key, value] : root.items()) {
            Pointer at = Pointer() / key;
            if (key == "screen")
                screen(value, at);
            else if (key == "events")
                events(value, at);
            else if (key == "frames")
                frames(value, at);
            else
                fail(at, key, "unknown key (a timeline has \"screen\", \"frames\" and \"events\")");
        }
    }

private:
    // Callers point at the value at fault when there is one, and at the enclosing event when a key
    // is missing. Adding the problem is also what marks an event as bad, since event compares
    // problem counts.
    void fail(const Pointer& at, const std::string& field, const std::string& message) {
        SourcePos pos = doc_.position_of(at);
        problems_.add({doc_.file(), pos.line, pos.column, "", field, message});
    }

    void screen(const json& v, const Pointer& at) {
        // The order of the tests matters: array and size come before v[0] and v[1] are read, and
        // the range is tested as int64_t before the values are narrowed to int. [1280, 720.0] is
        // refused because 720.0 is not a JSON integer.
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer() || v[0].get<int64_t>() <= 0 ||
            v[1].get<int64_t>() <= 0 || v[0].get<int64_t>() > 65536 || v[1].get<int64_t>() > 65536) {
            fail(at, "screen", "expected [width, height] in whole pixels, got " + v.dump());
            return;
        }
        out_.screen_width_ = v[0].get<int>();
        out_.screen_height_ = v[1].get<int>();
    }

    // The recorded length of each frame: real seconds, more than 0 and at most 1.
    void frames(const json& list, const Pointer& at) {
        if (!list.is_array()) {
            fail(at, "frames", "expected an array of frame durations in seconds, got " + json_kind(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) {
            const json& d = list[i];
            // Written as !(d > 0) rather than d <= 0 so that a NaN would fail too.
            if (!d.is_number() || !(d.get<double>() > 0.0) || d.get<double>() > 1.0) {
                fail(at / i, "frames", "expected a frame duration of more than 0 and at most 1 second, got " + d.dump());
                // Skipping an entry shifts the later ones, which does no harm: the problem just
                // added makes from_document drop the whole timeline.
                continue;
            }
            out_.frame_durations_.push_back(d.get<double>());
        }
    }

    void events(const json& list, const Pointer& at) {
        if (!list.is_array()) {
            fail(at, "events", "expected an array of events, got " + json_kind(list));
            return;
        }
        for (size_t i = 0; i < list.size(); ++i) event(list[i], at / i);
    }

    // A bad "at" does not end the check, so a wrong time and a wrong action in the same event are
    // both reported. Only an event with no action or with two stops early, because then it is
    // unclear which other keys belong.
    void event(const json& v, const Pointer& at) {
        if (!v.is_object()) {
            fail(at, "", "an event is an object with \"at\" and one action, got " + json_kind(v));
            return;
        }
        Event e;
        SourcePos pos = doc_.position_of(at);
        // Built now as text because the timeline does not keep the document, while messages during
        // the run still need the place.
        e.where = doc_.file() + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.column);
        // The event is kept only if this count is unchanged at the end. Comparing counts, rather
        // than asking for an empty list, keeps an earlier event's problem from counting against
        // this one.
        const size_t before = problems_.size();

        // v is const, and operator[] on a const object requires the key to exist, so contains has
        // to come first.
        if (!v.contains("at")) {
            fail(at, "at", "the event has no \"at\" (its time in seconds)");
        } else if (const json& t = v["at"]; !t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0) {
            fail(at / "at", "at", "expected a time in seconds (a number, 0 or more), got " + t.dump());
        } else if (t.get<double>() > kMaxRunSeconds) {
            // Such an event would never come: say so rather than drop it.
            fail(at / "at", "at", "a time of " + seconds_text(t.get<double>()) + " is past the longest run, " + seconds_text(kMaxRunSeconds));
        } else {
            e.at = t.get<double>();
            // Equal times are fine. A time that goes back does not move last_at_: in 1, 3, 2, 4
            // only the 2 is reported. last_event_time relies on this order, as it reads just the
            // last event.
            if (e.at < last_at_)
                fail(at / "at", "at", "events must be in time order: " + seconds_text(e.at) + " comes after " + seconds_text(last_at_));
            else
                last_at_ = e.at;
        }

        const Action* action = nullptr;
        for (const Action& a : kActions) {
            if (!v.contains(a.key)) continue;
            if (action) {
                fail(at / std::string(a.key), std::string(a.key),
                     "an event does one thing: it already has \"" + std::string(action->key) + "\"");
                return;
            }
            action = &a;
        }
        if (!action) {
            fail(at, "", "the event does nothing: give one of touch, key_down, key_up, mouse, call, press, time_scale");
            return;
        }
        for (const auto& [key, value] : v.items()) {
            if (key == "at" || key == action->key) continue;
            bool allowed = false;
            // The table only says that a key may appear with the action. Whether it fits, such as
            // "over" without "move", is left to the method for the kind.
            for (std::string_view k : action->extra) allowed = allowed || k == key;
            if (!allowed) fail(at / key, key, "unknown key in a \"" + std::string(action->key) + "\" event");
        }

        const std::string_view kind = action->key;
        if (kind == "touch")
            touch(v, at, e);
        else if (kind == "key_down" || kind == "key_up")
            key(v, at, e, kind == "key_down" ? Kind::KeyDown : Kind::KeyUp);
        else if (kind == "mouse")
            mouse(v, at, e);
        else if (kind == "call")
            call(v, at, e);
        else if (kind == "press")
            press(v, at, e);
        else
            time_scale(v, at, e);

        if (problems_.size() == before) out_.events_.push_back(std::move(e));
    }

    // Leaves `out` untouched on failure. Coordinates have no range check, so a point may lie
    // outside the screen or be negative.
    bool point(const json& v, const Pointer& at, const std::string& field, Vec2& out) {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) {
            fail(at, field, "expected a screen point [x, y] in pixels, got " + v.dump());
            return false;
        }
        out = Vec2(v[0].get<float>(), v[1].get<float>());
        return true;
    }

    // A missing "over" is a success and leaves the duration at 0. False means that a problem was
    // already added.
    bool over(const json& v, const Pointer& at, Event& e) {
        if (!v.contains("over")) return true;
        const json& o = v["over"];
        if (!o.is_number() || !std::isfinite(o.get<double>()) || o.get<double>() < 0) {
            fail(at / "over", "over", "expected a duration in seconds (a number, 0 or more), got " + o.dump());
            return false;
        }
        e.over = o.get<double>();
        return true;
    }

    void touch(const json& v, const Pointer& at, Event& e) {
        const json& id = v["touch"];
        // Without a valid id the finger cannot be looked up in down_fingers_, so nothing more of
        // the event is checked.
        if (!id.is_number_integer() || id.get<int64_t>() < 0 || id.get<int64_t>() > 63) {
            fail(at / "touch", "touch", "expected a finger id (a whole number 0..63), got " + id.dump());
            return;
        }
        e.finger = id.get<int>();
        int phases = 0;
        // Counts keys that are present, whatever their values: "down" with "up" gives 2 and is
        // refused, and "up": false still counts as a phase, to be refused further down.
        for (std::string_view k : kTouchKeys) phases += v.contains(k);
        if (phases != 1) {
            fail(at, "touch", "a touch event has exactly one of \"down\", \"move\" and \"up\"");
            return;
        }
        // kActions allows "over" and "cancel" for every touch, so the phase they belong to is
        // checked here. Neither problem returns, so the rest of the event is still checked.
        if (v.contains("over") && !v.contains("move")) fail(at / "over", "over", "\"over\" belongs to \"move\" events");
        if (v.contains("cancel") && !v.contains("up")) fail(at / "cancel", "cancel", "\"cancel\" belongs to \"up\" events");

        // Fingers are followed through the file so that a move or lift of a
        // finger that is not down is caught here rather than ignored in the run.
        const bool was_down = down_fingers_.count(e.finger) != 0;
        const std::string finger = "finger " + std::to_string(e.finger);
        if (v.contains("down")) {
            e.kind = Kind::TouchDown;
            point(v["down"], at / "down", "down", e.position);
            if (was_down) return fail(at / "touch", "touch", finger + " is already down");
            down_fingers_.insert(e.finger);  // even after a bad point, so later events of the finger are judged fairly
        } else if (v.contains("move")) {
            e.kind = Kind::TouchMove;
            // Returning before the was_down check is harmless to later events, because a move
            // never changes down_fingers_.
            if (!point(v["move"], at / "move", "move", e.position) || !over(v, at, e)) return;
            if (!was_down) return fail(at / "touch", "touch", finger + " is not down (a touch starts with \"down\")");
        } else {
            e.kind = Kind::TouchUp;
            // The finger is lifted before "up" and "cancel" are checked, so a bad value there does
            // not make its next "down" look like a second one.
            if (was_down)
                down_fingers_.erase(e.finger);
            else
                fail(at / "touch", "touch", finger + " is not down (a touch starts with \"down\")");
            // A strict comparison with the JSON value true: 1 and "true" are both refused.
            if (v["up"] != true) fail(at / "up", "up", "expected true, got " + v["up"].dump());
            if (v.contains("cancel")) {
                if (v["cancel"].is_boolean())
                    e.cancel = v["cancel"].get<bool>();
                else
                    fail(at / "cancel", "cancel", "expected true or false, got " + v["cancel"].dump());
            }
        }
    }

    // Serves both key events; the kind picks the field to read. Unlike fingers, keys are not
    // followed through the file, so a key_up without an earlier key_down is accepted. A string is
    // looked up as a name even if it holds digits.
    void key(const json& v, const Pointer& at, Event& e, Kind kind) {
        const std::string field = kind == Kind::KeyDown ? "key_down" : "key_up";
        const json& k = v[field];
        e.kind = kind;
        if (k.is_number_integer() && is_known_key(k.get<int>())) {
            e.key = k.get<int>();
        } else if (k.is_string() && key_code(k.get<std::string>())) {
            e.key = *key_code(k.get<std::string>());
        } else {
            fail(at / field, field,
                 "unknown key " + k.dump() +
                     " (a code of core/input.h such as 27 or 323, a name such as \"Escape\", \"Space\", \"UpArrow\", "
                     "\"Mouse0\", or a letter or digit such as \"w\")");
        }
    }

    void mouse(const json& v, const Pointer& at, Event& e) {
        e.kind = Kind::Mouse;
        // The result of over is not needed: a failure has already added the problem that keeps the
        // event out.
        if (point(v["mouse"], at / "mouse", "mouse", e.position)) over(v, at, e);
    }

    void call(const json& v, const Pointer& at, Event& e) {
        e.kind = Kind::Call;
        std::string* slots[] = {&e.call.object, &e.call.script, &e.call.operation};
        const char* keys[] = {"call", "script", "operation"};
        const char* meaning[] = {"the object's path", "the script's class", "the operation's name"};
        // The three arrays share the index i. The loop goes on after a fault, so a missing
        // "script" and a missing "operation" are both reported.
        for (int i = 0; i < 3; ++i) {
            if (!v.contains(keys[i])) {
                fail(at, keys[i], std::string("a call names ") + meaning[i] + " in \"" + keys[i] + "\"");
            } else if (!v[keys[i]].is_string() || v[keys[i]].get<std::string>().empty()) {
                fail(at / keys[i], keys[i], std::string("expected ") + meaning[i] + " (a string), got " + v[keys[i]].dump());
            } else {
                *slots[i] = v[keys[i]].get<std::string>();
            }
        }
    }

    // Only call.object is filled; script and operation stay empty for a press.
    void press(const json& v, const Pointer& at, Event& e) {
        e.kind = Kind::Press;
        const json& path = v["press"];
        if (!path.is_string() || path.get<std::string>().empty()) {
            fail(at / "press", "press", "expected the path of a button's object (a string), got " + path.dump());
            return;
        }
        e.call.object = path.get<std::string>();
    }

    void time_scale(const json& v, const Pointer& at, Event& e) {
        e.kind = Kind::TimeScale;
        const json& s = v["time_scale"];
        // 0 is allowed, since it is how a timeline pauses the game.
        if (!s.is_number() || !std::isfinite(s.get<double>()) || s.get<double>() < 0) {
            fail(at / "time_scale", "time_scale", "expected a time scale (a number, 0 or more), got " + s.dump());
            return;
        }
        e.time_scale = s.get<float>();
    }

    const JsonDocument& doc_;
    Problems& problems_;
    InputTimeline& out_;
    // Starts at 0, so a first event at time 0 is in order.
    double last_at_ = 0.0;
    // Ids down as of the event being read. Fingers still down at the end of the file are not a
    // problem.
    std::set<int> down_fingers_;
};

// `found` arrives with the problems of reading the document and collects those of the Parser as
// well. With no document the Parser is skipped and only the reading problems are passed on.
std::optional<InputTimeline> InputTimeline::from_document(const std::optional<JsonDocument>& doc, Problems found,
                                                         Problems& problems) {
    std::optional<InputTimeline> out;
    if (doc) {
        out.emplace();
        Parser(*doc, found, *out).run();
    }
    problems.append(found);
    if (!found.empty()) out.reset();
    return out;
}

std::optional<InputTimeline> InputTimeline::load(const std::string& path, Problems& problems) {
    // A separate list, so problems the caller already holds from other files do not make this
    // timeline fail.
    Problems found;
    auto doc = JsonDocument::load(path, found);
    return from_document(doc, std::move(found), problems);
}

std::optional<InputTimeline> InputTimeline::parse(std::string text, std::string file_name, Problems& problems) {
    Problems found;
    auto doc = JsonDocument::parse(std::move(text), std::move(file_name), found);
    return from_document(doc, std::move(found), problems);
}

}  // namespace he

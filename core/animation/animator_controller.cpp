/*
 * Converts animator controllers between their JSON form, which refers to states and parameters by
 * name, and the in-memory form, which refers to them by index. Reading goes through a
 * ControllerReader that fills a scratch controller and hands each problem to the FieldReader with
 * its place. Parameters and states are read before the default state and the transitions, because
 * those look names up in the lists already filled. The caller's controller is replaced only when
 * no problem was found. Writing goes the other way and turns each index back into a name, so it
 * needs indices that are in range.
 */
#include "core/animation/animator_controller.h"

#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>

#include "core/field_codec.h"
#include "core/json_document.h"

namespace he {

using nlohmann::json;

// Gives the first match, or -1 when the name is unknown. Callers test for a negative result before
// using it as an index.
int AnimatorController::parameter_index(std::string_view name) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::state_index(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// Used by both the reader and the writer, so the two agree on the spelling. The return after the
// switch covers a value outside the enum.
const char* property_name(TrackProperty p) {
    switch (p) {
        case TrackProperty::Position: return "position";
        case TrackProperty::Rotation: return "rotation";
        case TrackProperty::Scale: return "scale";
        case TrackProperty::Active: return "active";
    }
    return "position";
}

// Where a value sits inside the controller: as messages name it
// ("states[0].tracks[1]") and as a pointer below the controller, for its line and column.
struct Place {
    std::string name;     // empty for the controller itself
    std::string pointer;  // empty for the controller itself

    // The name keeps the key as written, while the pointer takes it escaped, since a key may
    // itself contain a slash. Starting at the root, key("states"), index(0) and key("length") give
    // "states[0].length" and "/states/0/length".
    Place key(std::string_view k) const {
        return {name.empty() ? std::string(k) : name + "." + std::string(k), pointer + "/" + escape_pointer_token(k)};
    }
    Place index(size_t i) const { return {name + "[" + std::to_string(i) + "]", pointer + "/" + std::to_string(i)}; }
    std::string text() const { return name.empty() ? "controller" : name; }
};

// Walks the JSON form, collecting every problem with the place it was found,
// so an author sees all mistakes of a controller at once.
class ControllerReader {
public:
    // Keeps a reference only, so the FieldReader must outlive this object.
    explicit ControllerReader(FieldReader& reader) : reader_(reader) {}

    bool ok() const { return ok_; }

    // The order of the sections matters: "default" needs the states, and transitions need both
    // states and parameters. A section of the wrong type is reported and the others are still
    // read.
    void controller(const json& v, AnimatorController& out) {
        const Place root;
        if (!object(v, root, {"parameters", "default", "states", "transitions"})) return;
        if (const json* p = member(v, "parameters")) {
            if (!p->is_object()) {
                fail(root.key("parameters"), "expected an object of parameter names and their default bools, got " + json_kind(*p));
            } else {
                // The library's default object type sorts its keys, so parameter indices follow
                // the names' sort order rather than the order in the text.
                for (const auto& [name, value] : p->items()) {
                    if (!value.is_boolean()) {
                        fail(root.key("parameters").key(name), "expected true or false, got " + json_kind(value));
                        continue;
                    }
                    out.parameters.push_back({name, value.get<bool>()});
                }
            }
        }
        if (const json* s = member(v, "states")) {
            if (!s->is_array()) {
                fail(root.key("states"), "expected an array of states, got " + json_kind(*s));
            } else {
                for (size_t i = 0; i < s->size(); ++i) {
                    AnimatorState state;
                    const Place where = root.key("states").index(i);
                    this->state((*s)[i], where, state);
                    // Checked before the push, so a state does not find itself. An unnamed state
                    // is left out here because state() has already reported it.
                    if (!state.name.empty() && out.state_index(state.name) >= 0)
                        fail(where, "a second state named '" + state.name + "'");
                    // A state with problems is kept as well, so that a transition naming it does
                    // not raise a second, misleading error. The whole controller is refused in the
                    // end anyway.
                    out.states.push_back(std::move(state));
                }
            }
        }
        // Without a "default" key the first state is the default, and -1 stands for a controller
        // with no states.
        out.default_state = out.states.empty() ? -1 : 0;
        if (const json* d = member(v, "default")) {
            if (!d->is_string())
                fail(root.key("default"), "expected a state name, got " + json_kind(*d));
            else if ((out.default_state = out.state_index(d->get<std::string>())) < 0)
                fail(root.key("default"), "no state named '" + d->get<std::string>() + "'");
        }
        if (const json* t = member(v, "transitions")) {
            if (!t->is_array()) {
                fail(root.key("transitions"), "expected an array of transitions, got " + json_kind(*t));
            } else {
                for (size_t i = 0; i < t->size(); ++i) {
                    AnimatorTransition tr;
                    // Gets the half-built controller to look names up in; by now its parameters
                    // and states are complete.
                    transition((*t)[i], root.key("transitions").index(i), out, tr);
                    out.transitions.push_back(std::move(tr));
                }
            }
        }
    }

private:
    void fail(const Place& where, const std::string& what) { report(where.pointer, where.text() + ": " + what); }

    // Each problem passes through here, so ok_ cannot miss one. Once false it stays false, and
    // reading goes on to collect further mistakes.
    void report(const std::string& pointer, const std::string& text) {
        reader_.fail_at(pointer, text);
        ok_ = false;
    }

    // Null means the key is absent. A key written as JSON null is still returned, so it fails the
    // type check of its reader. The pointer leads into the parsed document and is valid as long as
    // that is.
    static const json* member(const json& v, const char* key) {
        auto it = v.find(key);
        return it == v.end() ? nullptr : &*it;
    }

    // An object with only the known keys; a misspelt key is a problem, not silence.
    bool object(const json& v, const Place& where, std::initializer_list<const char*> keys) {
        if (!v.is_object()) {
            fail(where, "expected an object, got " + json_kind(v));
            return false;
        }
        // An unknown key is reported but does not stop the reading: the result stays true and the
        // known keys are still checked.
        for (const auto& item : v.items()) {
            const std::string& key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* k) { return key == k; }))
                // At the key's own value, so a misspelling is found where it is written.
                report(where.key(key).pointer, where.text() + ": unknown key '" + key + "'");
        }
        return true;
    }

    // On failure out keeps its earlier value. With required false an empty string is accepted,
    // which track paths and event targets use to mean the animator's own object.
    bool string(const json& v, const Place& where, std::string& out, bool required) {
        if (!v.is_string() || (required && v.get<std::string>().empty())) {
            fail(where, std::string("expected a ") + (required ? "non-empty " : "") + "string, got " +
                            (v.is_string() ? "an empty one" : json_kind(v)));
            return false;
        }
        out = v.get<std::string>();
        return true;
    }

    // Whole numbers are accepted as well as fractions. out is written only on success, which lets
    // state() keep its derived length when the written one is bad.
    bool time(const json& v, const Place& where, float& out) {
        if (!v.is_number() || v.get<double>() < 0.0) {
            fail(where, "expected a time in seconds (a number, 0 or more), got " + (v.is_number() ? v.dump() : json_kind(v)));
            return false;
        }
        out = v.get<float>();
        return true;
    }

    bool vec3(const json& v, const Place& where, Vec3& out) {
        if (!v.is_array() || v.size() != 3 || !std::all_of(v.begin(), v.end(), [](const json& e) { return e.is_number(); })) {
            fail(where, "expected an array of 3 numbers, got " + json_kind(v));
            return false;
        }
        out = Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
        return true;
    }

    // Tracks and events are read before the length, since the length is derived from them or
    // checked against them.
    void state(const json& v, const Place& where, AnimatorState& out) {
        if (!object(v, where, {"name", "length", "loop", "tracks", "events"})) return;
        if (const json* n = member(v, "name"))
            string(*n, where.key("name"), out.name, true);
        else
            fail(where, "a state needs a name");
        AnimationClip& clip = out.clip;
        if (const json* l = member(v, "loop")) {
            if (l->is_boolean())
                clip.loop = l->get<bool>();
            else
                fail(where.key("loop"), "expected true or false, got " + json_kind(*l));
        }
        if (const json* t = member(v, "tracks")) {
            if (!t->is_array()) {
                fail(where.key("tracks"), "expected an array of tracks, got " + json_kind(*t));
            } else {
                for (size_t i = 0; i < t->size(); ++i) {
                    Track track;
                    this->track((*t)[i], where.key("tracks").index(i), track);
                    clip.tracks.push_back(std::move(track));
                }
            }
        }
        if (const json* e = member(v, "events")) {
            if (!e->is_array()) {
                fail(where.key("events"), "expected an array of events, got " + json_kind(*e));
            } else {
                for (size_t i = 0; i < e->size(); ++i) {
                    AnimationEvent event;
                    this->event((*e)[i], where.key("events").index(i), event);
                    clip.events.push_back(std::move(event));
                }
            }
        }
        // Without a written length the clip ends at its last key or event.
        float last = 0.0f;
        // The last key is also the latest one, because track() refuses keys that go back in time.
        // Keys ending at 0.8 and an event at 1.5 give a length of 1.5.
        for (const Track& tr : clip.tracks)
            if (!tr.keys.empty()) last = std::max(last, tr.keys.back().time);
        for (const AnimationEvent& ev : clip.events) last = std::max(last, ev.time);
        clip.length = last;
        // A written length replaces the derived one, and events are then checked against it: with
        // length 1, an event at 1 is accepted and one at 1.5 is reported. Keys are not compared
        // with it.
        if (const json* l = member(v, "length")) {
            if (time(*l, where.key("length"), clip.length))
                for (size_t i = 0; i < clip.events.size(); ++i)
                    if (clip.events[i].time > clip.length)
                        fail(where.key("events").index(i), "time " + std::to_string(clip.events[i].time) +
                                                                               " lies after the clip's length " +
                                                                               std::to_string(clip.length));
        }
    }

    void track(const json& v, const Place& where, Track& out) {
        if (!object(v, where, {"path", "property", "keys"})) return;
        // Without a path the string stays empty, so the track drives the animator's own object.
        if (const json* p = member(v, "path")) string(*p, where.key("path"), out.path, false);
        if (const json* p = member(v, "property")) {
            std::string name;
            if (string(*p, where.key("property"), name, true)) {
                bool known = false;
                // Tries each property through property_name(), so a new property must be added to
                // this list as well as to that switch.
                for (TrackProperty tp : {TrackProperty::Position, TrackProperty::Rotation, TrackProperty::Scale, TrackProperty::Active})
                    if (name == property_name(tp)) {
                        out.property = tp;
                        known = true;
                    }
                if (!known) fail(where.key("property"), "expected position, rotation, scale or active, got '" + name + "'");
            }
        } else {
            fail(where, "a track needs a property (position, rotation, scale or active)");
        }
        const json* keys = member(v, "keys");
        if (!keys || !keys->is_array() || keys->empty()) {
            fail(where.key("keys"), "expected a non-empty array of [time, value] keys");
            return;
        }
        // A bad key is reported and left out, and the loop goes on to the next one.
        for (size_t i = 0; i < keys->size(); ++i) {
            const json& k = (*keys)[i];
            const Place at = where.key("keys").index(i);
            if (!k.is_array() || k.size() != 2) {
                fail(at, "expected a key [time, value], got " + json_kind(k));
                continue;
            }
            Keyframe key;
            if (!time(k[0], at, key.time)) continue;
            // Compares with the last key that was kept: after times 0 and 1, both 0.5 and 0.8 are
            // reported. Equal times are allowed and make a jump, as sampling at that moment takes
            // the later key of the two.
            if (!out.keys.empty() && key.time < out.keys.back().time) {
                fail(at, "keys must come in ascending time");
                continue;
            }
            if (out.property == TrackProperty::Active) {
                if (!k[1].is_boolean()) {
                    fail(at, "expected true or false for an active key, got " + json_kind(k[1]));
                    continue;
                }
                // The flag is stored as 1 or 0 in value.x, where sample_active() and the writer
                // test it against zero.
                key.value.x = k[1].get<bool>() ? 1.0f : 0.0f;
            } else if (!vec3(k[1], at, key.value)) {
                continue;
            }
            // The conversion is done once per key here, so sample_rotation() has a quaternion
            // ready. The degrees stay in value, which is what the writer puts out.
            if (out.property == TrackProperty::Rotation) key.rotation = quat_from_euler(key.value);
            out.keys.push_back(key);
        }
    }

    // Time, script and operation are required, the target is not. Events may be written in any
    // order, because Animator sorts those that are due by time.
    void event(const json& v, const Place& where, AnimationEvent& out) {
        if (!object(v, where, {"time", "target", "script", "operation"})) return;
        if (const json* t = member(v, "time"))
            time(*t, where.key("time"), out.time);
        else
            fail(where, "an event needs a time");
        if (const json* t = member(v, "target")) string(*t, where.key("target"), out.target, false);
        const json* s = member(v, "script");
        if (s) string(*s, where.key("script"), out.script, true);
        const json* o = member(v, "operation");
        if (o) string(*o, where.key("operation"), out.operation, true);
        if (!s || !o) fail(where, "an event needs a script class and an operation");
    }

    void transition(const json& v, const Place& where, const AnimatorController& c, AnimatorTransition& out) {
        if (!object(v, where, {"from", "to", "when", "atEnd"})) return;
        // When "from" is absent, empty or "*", no state is looked up and out.from is left as it
        // was. A negative source is what take_transition() treats as matching whichever state is
        // playing.
        if (const json* f = member(v, "from")) {
            std::string name;
            if (string(*f, where.key("from"), name, false) && name != "*" && !name.empty() &&
                (out.from = c.state_index(name)) < 0)
                fail(where.key("from"), "no state named '" + name + "'");
        }
        if (const json* t = member(v, "to")) {
            std::string name;
            // The lookup runs only after string() has accepted the value, so a wrong type gives
            // one message rather than two.
            if (string(*t, where.key("to"), name, true) && (out.to = c.state_index(name)) < 0)
                fail(where.key("to"), "no state named '" + name + "'");
        } else {
            fail(where, "a transition needs a target state ('to')");
        }
        // Without "when", or with an empty object, the list of conditions stays empty and the
        // transition holds at once, or as soon as a pass is done when "atEnd" is true.
        if (const json* w = member(v, "when")) {
            if (!w->is_object()) {
                fail(where.key("when"), "expected an object of parameter names and the bools they must hold, got " + json_kind(*w));
            } else {
                // The name and the value are checked separately, so an entry with both wrong gets
                // two messages. A condition is stored only when both are good, so its parameter is
                // a usable index into the animator's values.
                for (const auto& [name, value] : w->items()) {
                    TransitionCondition cond;
                    if ((cond.parameter = c.parameter_index(name)) < 0)
                        report(where.key("when").key(name).pointer, where.key("when").text() + ": no parameter named '" + name + "'");
                    if (!value.is_boolean()) fail(where.key("when").key(name), "expected true or false, got " + json_kind(value));
                    if (cond.parameter >= 0 && value.is_boolean()) {
                        cond.value = value.get<bool>();
                        out.conditions.push_back(cond);
                    }
                }
            }
        }
        if (const json* e = member(v, "atEnd")) {
            if (e->is_boolean())
                out.at_end = e->get<bool>();
            else
                fail(where.key("atEnd"), "expected true or false, got " + json_kind(*e));
        }
    }

    FieldReader& reader_;
    bool ok_ = true;
};

}  // namespace

// Reads into a scratch controller, so on failure out keeps what it held and the reasons are in
// problems.
bool parse_animator_controller(const json& value, AnimatorController& out, FieldReader& problems) {
    ControllerReader reader(problems);
    AnimatorController c;
    reader.controller(value, c);
    if (!reader.ok()) return false;
    out = std::move(c);
    return true;
}

// State and parameter indices are used unchecked, so the default state, each transition and each
// condition must point into c. A negative default or source is the exception and has its own
// handling.
json animator_controller_to_json(const AnimatorController& c) {
    json out = json::object();
    json params = json::object();
    for (const AnimatorParameter& p : c.parameters) params[p.name] = p.default_value;
    out["parameters"] = params;
    if (c.default_state >= 0) out["default"] = c.states[c.default_state].name;
    json states = json::array();
    for (const AnimatorState& s : c.states) {
        json tracks = json::array();
        for (const Track& t : s.clip.tracks) {
            json keys = json::array();
            for (const Keyframe& k : t.keys) {
                // A braced pair that starts with a number becomes a JSON array, giving the [time,
                // value] form that track() expects. Rotation keys go out as the degrees in value,
                // not as the quaternion.
                if (t.property == TrackProperty::Active)
                    keys.push_back({k.time, k.value.x != 0.0f});
                else
                    keys.push_back({k.time, {k.value.x, k.value.y, k.value.z}});
            }
            tracks.push_back({{"path", t.path}, {"property", property_name(t.property)}, {"keys", keys}});
        }
        json events = json::array();
        for (const AnimationEvent& e : s.clip.events)
            events.push_back({{"time", e.time}, {"target", e.target}, {"script", e.script}, {"operation", e.operation}});
        // The length is written even when it was derived on reading, so a clip that ended at its
        // last key at 1.5 comes back with an explicit 1.5.
        states.push_back(
            {{"name", s.name}, {"length", s.clip.length}, {"loop", s.clip.loop}, {"tracks", tracks}, {"events", events}});
    }
    out["states"] = states;
    json transitions = json::array();
    for (const AnimatorTransition& t : c.transitions) {
        json when = json::object();
        for (const TransitionCondition& cond : t.conditions) when[c.parameters[cond.parameter].name] = cond.value;
        // A negative source has no state name and is written as "*", which transition() reads
        // without a lookup. The target has no such form and must be a real state.
        json tr = {{"from", t.from < 0 ? std::string("*") : c.states[t.from].name}, {"to", c.states[t.to].name}, {"when", when}};
        // Written only when true; a transition without the key leaves at_end untouched on reading.
        if (t.at_end) tr["atEnd"] = true;
        transitions.push_back(tr);
    }
    out["transitions"] = transitions;
    return out;
}

}  // namespace he

#include "runner/state_dump.h"

#include <charconv>
#include <cmath>

#include "core/field_codec.h"
#include "core/host.h"
#include "core/registry.h"

namespace he {

namespace {
using json = nlohmann::json;

// Field values arrive as floats widened to double (0.1f would print as
// 0.10000000149011612): give each number the double nearest the float's
// shortest text, so the dump reads as the value was written. -0 becomes 0.
void tidy_numbers(json& v) {
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (!std::isfinite(d)) return;
        const float f = static_cast<float>(d);
        if (static_cast<double>(f) != d) return;  // a true double (a clock): leave it be
        if (f == 0.0f) {
            v = 0.0;
            return;
        }
        char buf[32];
        auto end = std::to_chars(buf, buf + sizeof buf, f).ptr;
        double nice = 0.0;
        std::from_chars(buf, end, nice);
        v = nice;
    } else if (v.is_structured()) {
        for (auto& e : v) tidy_numbers(e);
    }
}

json vec3(Vec3 v) { return json::array({v.x, v.y, v.z}); }

json dump_object(SceneObject& o) {
    json out;
    out["path"] = o.path();
    out["active_self"] = o.active_self();
    out["active_in_hierarchy"] = o.active_in_hierarchy();
    out["tag"] = o.tag();
    out["layer"] = o.layer();
    out["position"] = vec3(o.placement().position());
    out["euler_angles"] = vec3(o.placement().euler_angles());
    out["scale"] = vec3(o.placement().local_scale());
    json parts = json::array();
    for (const auto& part : o.parts()) {
        // The placement is the object's position and angles above.
        if (part.get() == &o.placement()) continue;
        json fields = json::object();
        for (const FieldInfo& f : part->part_class().fields()) fields[f.name] = f.codec->write(f.address(*part));
        parts.push_back({{"class", part->part_class().name()}, {"fields", std::move(fields)}});
    }
    out["parts"] = std::move(parts);
    return out;
}
}  // namespace

json dump_state(Host& host) {
    json out;
    Scene* scene = host.scene();
    out["scene"] = scene ? json(scene->name()) : json(nullptr);
    out["frame"] = host.time().frame();
    // Clocks sum float frame times; to the microsecond they read as the run's length.
    auto micro = [](double t) { return std::round(t * 1e6) / 1e6; };
    out["time"] = micro(host.time().now());
    out["real_time"] = micro(host.time().real_now());
    out["time_scale"] = host.time().time_scale();
    json objects = json::array();
    if (scene)
        for (SceneObject* o : scene->objects()) objects.push_back(dump_object(*o));
    out["objects"] = std::move(objects);
    json log = json::array();
    for (const LogEntry& e : host.log().entries()) {
        json line = {{"level", to_string(e.level)}, {"text", e.text}, {"context", e.context}};
        if (e.repeats > 1) line["repeats"] = e.repeats;
        log.push_back(std::move(line));
    }
    out["log"] = std::move(log);
    tidy_numbers(out);
    return out;
}

namespace {
// Text that is not UTF-8 (a warning quoting a file's raw bytes, a file name in
// Latin-1) is written with U+FFFD in place of each bad byte rather than refused.
std::string dump_value(const json& v) { return v.dump(-1, ' ', false, json::error_handler_t::replace); }

// Like dump(2), but an array of plain values stays on one line: a position
// is one line of the diff, not five.
void write_pretty(const json& v, int indent, std::string& out) {
    const std::string pad(static_cast<size_t>(indent) + 2, ' ');
    if (v.is_object() && !v.empty()) {
        out += "{\n";
        size_t i = 0;
        for (const auto& [key, value] : v.items()) {
            out += pad + dump_value(json(key)) + ": ";
            write_pretty(value, indent + 2, out);
            out += ++i < v.size() ? ",\n" : "\n";
        }
        out += std::string(static_cast<size_t>(indent), ' ') + "}";
    } else if (v.is_array() && !v.empty()) {
        bool flat = true;
        for (const json& e : v) flat = flat && !e.is_structured();
        out += flat ? "[" : "[\n";
        for (size_t i = 0; i < v.size(); ++i) {
            if (flat) {
                out += (i ? ", " : "") + dump_value(v[i]);
                continue;
            }
            out += pad;
            write_pretty(v[i], indent + 2, out);
            out += i + 1 < v.size() ? ",\n" : "\n";
        }
        out += flat ? "]" : std::string(static_cast<size_t>(indent), ' ') + "]";
    } else {
        out += dump_value(v);
    }
}
}  // namespace

std::string format_state(const json& state) {
    std::string out;
    write_pretty(state, 0, out);
    return out + "\n";
}

}  // namespace he

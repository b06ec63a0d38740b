/*
 * Turns a JSON asset file into a shared CGHolder, or into a list of problems and no asset. load
 * parses the document and checks its outer shape, then AssetReader walks the body, filling an
 * AssetData and reporting each bad value with its path. Reading goes on after a problem, so one
 * load can report several. An asset is created only when none was found, and the curves and
 * gradients are then moved into it.
 */
#include "flow/cg_holder.h"

#include <filesystem>

#include "core/json_document.h"

namespace he {

namespace {

// Counts up from 1 for the whole run. The constructor takes the number, so a load that fails uses
// none up.
int32_t next_instance_id() {
    static int32_t next = 0;
    return ++next;
}

// What an asset file holds, before it becomes an asset with an identifier.
struct AssetData {
    std::vector<AnimationCurve> curves;
    std::vector<ColorGradient> gradients;
};

// Reads the asset's body, adding a problem for each value that is not of its form.
class AssetReader {
public:
    // Keeps references only: the document and the problem list must outlive the reader.
    AssetReader(const JsonDocument& doc, Problems& problems) : doc_(doc), problems_(problems) {}

    // Keys may be absent: an empty body is accepted and gives no curves, no gradients and an empty
    // name, which load replaces.
    void read(const nlohmann::json& body, AssetData& out) {
        for (const auto& [key, value] : body.items()) {
            const std::string at = "/CGHolder/" + key;
            if (key == "name") {
                if (value.is_string()) name_ = value.get<std::string>();
                else fail(at, key, "expected a string");
            } else if (key == "curves") {
                if (!value.is_array()) fail(at, key, "expected an array of curves");
                else
                    for (size_t i = 0; i < value.size(); ++i) out.curves.push_back(curve(value[i], at + "/" + std::to_string(i)));
            } else if (key == "gradients") {
                if (!value.is_array()) fail(at, key, "expected an array of gradients");
                else
                    for (size_t i = 0; i < value.size(); ++i)
                        out.gradients.push_back(gradient(value[i], at + "/" + std::to_string(i)));
            } else {
                fail(at, key, "unknown key; a CGHolder has \"name\", \"curves\" and \"gradients\"");
            }
        }
    }

    const std::string& name() const { return name_; }

private:
    void fail(const std::string& at, const std::string& field, std::string message) {
        problems_.add(doc_.problem_at(at, "", field, std::move(message)));
    }

    // A list of number rows, each `min`..`max` long, ascending in its first number.
    std::vector<std::vector<float>> rows(const nlohmann::json& v, const std::string& at, const std::string& field,
                                         size_t min, size_t max, const char* form) {
        // Callers pass a min of at least 2, so row[0] exists for each accepted row.
        std::vector<std::vector<float>> out;
        if (!v.is_array()) {
            fail(at, field, std::string("expected an array of keys ") + form);
            return out;
        }
        for (size_t i = 0; i < v.size(); ++i) {
            const std::string key_at = at + "/" + std::to_string(i);
            const nlohmann::json& k = v[i];
            bool ok = k.is_array() && k.size() >= min && k.size() <= max;
            // Stops at the first entry that is not a number, and does not run if the shape was
            // already wrong.
            for (size_t j = 0; ok && j < k.size(); ++j) ok = k[j].is_number();
            if (!ok) {
                fail(key_at, field, std::string("expected a key ") + form);
                continue;
            }
            std::vector<float> row;
            for (const auto& n : k) row.push_back(n.get<float>());
            // Equal times pass. A late key is reported but still stored, so the next one is
            // compared with it: times 0, 2, 1, 3 give one problem, at the 1.
            if (!out.empty() && row[0] < out.back()[0]) fail(key_at, field, "keys must come in ascending time");
            out.push_back(std::move(row));
        }
        return out;
    }

    AnimationCurve curve(const nlohmann::json& v, const std::string& at) {
        AnimationCurve c;
        for (const auto& r : rows(v, at, "curves", 2, 4, "[time, value] or [time, value, inTangent, outTangent]")) {
            // rows accepts two to four numbers, so a key of three gets this far and is refused
            // here.
            if (r.size() == 3) {
                fail(at, "curves", "a key gives both tangents or neither");
                continue;
            }
            // [1, 1, 2, 0] gives time 1, value 1, inTangent 2, outTangent 0; [0, 0] gets zero for
            // both tangents.
            c.keys.push_back({r[0], r[1], r.size() == 4 ? r[2] : 0.0f, r.size() == 4 ? r[3] : 0.0f});
        }
        return c;
    }

    // The two lists are read independently, so they may differ in length and either may be left
    // out.
    ColorGradient gradient(const nlohmann::json& v, const std::string& at) {
        ColorGradient g;
        if (!v.is_object()) {
            fail(at, "gradients", "expected an object with \"colors\" and \"alphas\"");
            return g;
        }
        for (const auto& [key, value] : v.items()) {
            const std::string key_at = at + "/" + key;
            if (key == "colors") {
                for (const auto& r : rows(value, key_at, "gradients", 4, 4, "[time, r, g, b]"))
                    g.colors.push_back({r[0], ColorF{r[1], r[2], r[3], 1.0f}});
            } else if (key == "alphas") {
                for (const auto& r : rows(value, key_at, "gradients", 2, 2, "[time, alpha]")) g.alphas.push_back({r[0], r[1]});
            } else {
                fail(key_at, "gradients", "unknown key; a gradient has \"colors\" and \"alphas\"");
            }
        }
        return g;
    }

    const JsonDocument& doc_;
    Problems& problems_;
    std::string name_;
};

}  // namespace

CGHolder::CGHolder(std::string name) : name_(std::move(name)), instance_id_(next_instance_id()) {}

// The constructor is private, which make_shared could not reach, hence the plain new.
std::shared_ptr<CGHolder> CGHolder::create(std::string name) { return std::shared_ptr<CGHolder>(new CGHolder(std::move(name))); }

std::shared_ptr<CGHolder> CGHolder::load(const std::string& path, Problems& problems) {
    // Collected apart from the caller's list, so problems already in that list do not make this
    // load fail.
    Problems found;
    auto doc = JsonDocument::load(path, found);
    if (!doc) {
        problems.append(found);
        return nullptr;
    }
    const nlohmann::json& root = doc->root();
    // The order matters: contains must hold before the const operator[] looks the key up, as that
    // requires the key to exist.
    if (!root.is_object() || root.size() != 1 || !root.contains("CGHolder") || !root["CGHolder"].is_object()) {
        problems.add(doc->problem_at("", "", "", "an asset file is an object with one key \"CGHolder\" holding the asset"));
        return nullptr;
    }
    AssetData data;
    AssetReader reader(*doc, found);
    reader.read(root["CGHolder"], data);
    if (!found.empty()) {
        problems.append(found);
        return nullptr;
    }
    // A missing or empty name falls back to the file's stem: "data/Fades.json" gives "Fades".
    auto asset = create(reader.name().empty() ? std::filesystem::path(path).stem().string() : reader.name());
    asset->curves = std::move(data.curves);
    asset->gradients = std::move(data.gradients);
    return asset;
}

std::string CGHolder::TOSTRING() const { return name_ + "; id: " + std::to_string(instance_id_); }

}  // namespace he

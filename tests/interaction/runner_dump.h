#pragma once
// Runs the runner in-process on a scene and a timeline for a number of
// frames and hands back the dumped state, with lookups by object path.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runner/runner.h"

namespace he::testing {

const std::string kItemsScene = std::string(HE_CONTENT_DIR) + "/scenes/items.json";
const std::string kInteractionFixtures = std::string(HE_TEST_DATA) + "/interaction/fixtures/";

// The state after `frames` frames of `scene` under `timeline` (a file under the fixtures).
inline nlohmann::json run_dump(const std::string& scene, const std::string& timeline, int frames) {
    std::ostringstream out, err;
    std::vector<std::string> args = {"--scene", scene, "--frames", std::to_string(frames), "--dump", "-", "--quiet"};
    if (!timeline.empty()) args.insert(args.end(), {"--timeline", kInteractionFixtures + timeline});
    const int code = run_command_line(args, out, err);
    EXPECT_EQ(code, kRunOk) << err.str();
    if (code != kRunOk) return nlohmann::json::object();
    return nlohmann::json::parse(out.str());
}

// Lookups into one dump.
class DumpView {
public:
    explicit DumpView(nlohmann::json dump) : dump_(std::move(dump)) {}

    // Whether a live object has this path.
    bool has(const std::string& path) const { return find(path) != nullptr; }
    // The object at `path`; fails the test when there is none.
    const nlohmann::json& object(const std::string& path) const {
        const nlohmann::json* o = find(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return o ? *o : empty_;
    }
    bool shown(const std::string& path) const { return object(path).value("active_self", false); }
    // The registered fields of the first part of `cls` on the object.
    const nlohmann::json& fields(const std::string& path, const std::string& cls) const {
        const nlohmann::json& o = object(path);
        if (o.contains("parts"))
            for (const nlohmann::json& p : o["parts"])
                if (p["class"] == cls) return p["fields"];
        ADD_FAILURE() << "no " << cls << " on " << path;
        return empty_;
    }
    std::string text(const std::string& path) const { return fields(path, "Label").value("text", ""); }
    // World position of the object.
    std::vector<float> position(const std::string& path) const {
        return object(path).value("position", std::vector<float>{0, 0, 0});
    }
    // Log entries at warning level or worse, as text.
    std::vector<std::string> problems() const {
        std::vector<std::string> out;
        for (const nlohmann::json& e : dump_["log"])
            if (e["level"] != "info") out.push_back(e["text"].get<std::string>());
        return out;
    }

private:
    const nlohmann::json* find(const std::string& path) const {
        for (const nlohmann::json& o : dump_["objects"])
            if (o["path"] == path) return &o;
        return nullptr;
    }

    nlohmann::json dump_;
    nlohmann::json empty_ = nlohmann::json::object();
};

}  // namespace he::testing

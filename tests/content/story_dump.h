#pragma once
// Runs of the game's own build list through the runner, and what the tests
// read back from the dump: where things stand, what is shown, what a label
// says and which warnings and errors the run logged.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/math.h"
#include "support/run_dump.h"

namespace he::testing {

inline const std::string kBuildList = std::string(HE_CONTENT_DIR) + "/build.json";
inline const std::string kStoryFixtures = std::string(HE_TEST_DATA) + "/content/fixtures/";

// The dump of a run of the game's build list from `index` for `seconds`, with an optional timeline.
inline nlohmann::json run_story(int index, double seconds, const std::string& timeline = "", int seed = 0) {
    std::vector<std::string> args{"--build", kBuildList, "--index", std::to_string(index),
                                  "--seconds", std::to_string(seconds), "--seed", std::to_string(seed)};
    if (!timeline.empty()) args.insert(args.end(), {"--timeline", kStoryFixtures + timeline});
    return run_and_dump(args);
}

// The dumped object's own active flag.
inline bool shown(const nlohmann::json& dump, const std::string& path) {
    return dumped_object(dump, path).value("active_self", false);
}

// The dumped object's world position.
inline Vec3 position_of(const nlohmann::json& dump, const std::string& path) {
    const nlohmann::json& p = dumped_object(dump, path)["position"];
    return p.is_array() ? Vec3(p[0].get<float>(), p[1].get<float>(), p[2].get<float>()) : Vec3(0.0f);
}

// The text of the label on the dumped object.
inline std::string label_text(const nlohmann::json& dump, const std::string& path) {
    return dumped_fields(dump, path, "Label").value("text", std::string("<no text>"));
}

// "level: text" of every warning and error the run logged, in order.
inline std::vector<std::string> complaints(const nlohmann::json& dump) {
    std::vector<std::string> out;
    if (dump.contains("log"))
        for (const nlohmann::json& line : dump["log"])
            if (line["level"] == "warning" || line["level"] == "error")
                out.push_back(line["level"].get<std::string>() + ": " + line["text"].get<std::string>());
    return out;
}

}  // namespace he::testing

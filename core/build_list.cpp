#include "core/build_list.h"

#include <filesystem>

#include "core/content_file.h"
#include "core/json_document.h"

namespace he {

bool BuildList::load(const std::string& path, Problems& problems) {
    auto doc = JsonDocument::load(path, problems);
    if (!doc) return false;
    const auto& root = doc->root();
    if (!root.is_object() || !root.contains("scenes") || !root["scenes"].is_array()) {
        problems.add(doc->problem_at("", "", "scenes", "a build list is an object with an array \"scenes\" of scene files"));
        return false;
    }
    std::filesystem::path base = std::filesystem::path(path).parent_path();
    std::vector<std::string> scenes;
    const auto& list = root["scenes"];
    bool ok = true;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string()) {
            problems.add(doc->problem_at("/scenes/" + std::to_string(i), "", "scenes", "expected a scene file path"));
            ok = false;
            continue;
        }
        // A build list names the scenes beside it, never a file elsewhere on the machine.
        std::string error;
        auto scene = resolve_content_path(list[i].get<std::string>(), base.string(), {base.empty() ? "." : base.string()}, error);
        if (!scene) {
            problems.add(doc->problem_at("/scenes/" + std::to_string(i), "", "scenes", error));
            ok = false;
            continue;
        }
        scenes.push_back(std::move(*scene));
    }
    if (ok) scenes_ = std::move(scenes);
    return ok;
}

std::optional<std::string> BuildList::scene_path(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= scenes_.size()) return std::nullopt;
    return scenes_[static_cast<size_t>(index)];
}

}  // namespace he

/*
 * Turns a JSON list of scene files into a table from build index to path, and keeps where the list
 * and its entries were written so that later problems can point there. `load` gathers paths and
 * positions in locals and moves them into the members once the whole list has passed, so a failed
 * load leaves the former list in place. `set` fills the same table from code and drops the
 * positions, which `problem` then reports as the default ones.
 */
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
    const auto& list = root["scenes"];
    if (list.empty()) {
        problems.add(doc->problem_at("/scenes", "", "scenes", "a build list names at least one scene"));
        return false;
    }
    // For a bare name such as "list.json" the parent path is empty. The folder handed over below
    // then has to be ".", because an empty folder entry is skipped by the check and would admit
    // nothing.
    std::filesystem::path base = std::filesystem::path(path).parent_path();
    std::vector<std::string> scenes;
    std::vector<SourcePos> entry_at;
    bool ok = true;
    // A bad entry clears `ok` and the loop goes on, so one load reports the bad entries together.
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string pointer = "/scenes/" + std::to_string(i);
        if (!list[i].is_string()) {
            problems.add(doc->problem_at(pointer, "", "scenes", "expected a scene file path"));
            ok = false;
            continue;
        }
        // A build list names the scenes beside it, never a file elsewhere on the machine.
        auto scene = resolve_content_path(list[i].get<std::string>(), base.string(), {base.empty() ? "." : base.string()});
        if (!scene) {
            problems.add(doc->problem_at(pointer, "", "scenes", scene.error()));
            ok = false;
            continue;
        }
        // Found now, a misspelt name points at its line rather than failing later, mid-game.
        std::error_code ec;
        // The error code overload keeps a filesystem error from throwing; such an entry is
        // reported like an absent file.
        if (!std::filesystem::is_regular_file(*scene, ec)) {
            problems.add(doc->problem_at(pointer, "", "scenes", "no scene file '" + *scene + "'"));
            ok = false;
            continue;
        }
        scenes.push_back(std::move(*scene));
        // Pushed together with the path, so one build index fits both vectors.
        entry_at.push_back(doc->position_of(pointer));
    }
    if (!ok) return false;
    scenes_ = std::move(scenes);
    file_ = path;
    list_at_ = doc->position_of("/scenes");
    entry_at_ = std::move(entry_at);
    return true;
}

void BuildList::set(std::vector<std::string> scene_paths) {
    scenes_ = std::move(scene_paths);
    file_.clear();
    list_at_ = {};
    entry_at_.clear();
}

// The default index -1, or one past the end, falls back to the position of the array.
Problem BuildList::problem(std::string message, int index) const {
    const bool listed = index >= 0 && static_cast<size_t>(index) < entry_at_.size();
    const SourcePos at = listed ? entry_at_[static_cast<size_t>(index)] : list_at_;
    return {file_, at.line, at.column, "", "scenes", std::move(message)};
}

std::optional<std::string> BuildList::scene_path(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= scenes_.size()) return std::nullopt;
    return scenes_[static_cast<size_t>(index)];
}

}  // namespace he

#pragma once
// The build list: build index -> scene file. Written as JSON
//   { "scenes": ["scenes/menu.json", "scenes/intro.json", ...] }
// with paths relative to the list's own folder.

#include <optional>
#include <string>
#include <vector>

#include "core/json_document.h"
#include "core/problems.h"

namespace he {

class BuildList {
public:
    // Reads a build list file; problems are added and false returned on failure.
    // It must name at least one scene, and each must be a file that exists.
    bool load(const std::string& path, Problems& problems);
    void set(std::vector<std::string> scene_paths);
    // Full path of the scene at a build index, or nothing when out of range.
    std::optional<std::string> scene_path(int index) const;
    size_t size() const { return scenes_.size(); }

    // A problem of the list's file: at the entry of a build index, or at its
    // "scenes" array for an index it does not have (line 0 for a list set in code).
    Problem problem(std::string message, int index = -1) const;

private:
    std::vector<std::string> scenes_;  // already joined with the list's folder
    std::string file_;                 // the list's file, empty for a list set in code
    SourcePos list_at_;                // where its "scenes" array starts
    std::vector<SourcePos> entry_at_;  // where each entry is written
};

}  // namespace he

#pragma once
// The build list: build index -> scene file. Written as JSON
//   { "scenes": ["scenes/menu.json", "scenes/intro.json", ...] }
// with paths relative to the list's own folder.

#include <optional>
#include <string>
#include <vector>

#include "core/problems.h"

namespace he {

class BuildList {
public:
    // Reads a build list file; problems are added and false returned on failure.
    bool load(const std::string& path, Problems& problems);
    void set(std::vector<std::string> scene_paths) { scenes_ = std::move(scene_paths); }
    // Full path of the scene at a build index, or nothing when out of range.
    std::optional<std::string> scene_path(int index) const;
    size_t size() const { return scenes_.size(); }

private:
    std::vector<std::string> scenes_;  // already joined with the list's folder
};

}  // namespace he

#pragma once
// Scene files: JSON with comments describing objects, their placements,
// parts and children (docs/scene-format.md). Reading never crashes and
// never half-loads: every problem of a bad file is reported at once, with
// file, line and column, object path and field.

#include <memory>
#include <string>

#include "core/problems.h"

namespace he {

class Host;
class Scene;

// Builds a scene from a file, not yet started; null when there were problems.
std::unique_ptr<Scene> read_scene_file(Host& host, const std::string& path, Problems& problems);
// The same from text; `file_name` names it in problems.
std::unique_ptr<Scene> read_scene_text(Host& host, const std::string& text, const std::string& file_name, Problems& problems);

}  // namespace he

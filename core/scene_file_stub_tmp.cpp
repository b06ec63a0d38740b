// TEMPORARY, never committed
#include "core/scene_file.h"
#include "core/scene.h"
namespace he {
// Ignores its arguments and returns null without adding a problem.
std::unique_ptr<Scene> read_scene_file(Host&, const std::string&, Problems&) { return nullptr; }
}

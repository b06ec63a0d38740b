#include "core/navigation/nav_scene_geometry.h"

namespace he {

// Colliders are not in the host yet; until they are, scenes bake nothing.
void gather_scene_geometry(const Scene&, NavBuildInput&) {}

}  // namespace he

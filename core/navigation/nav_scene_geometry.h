#pragma once
// What of a scene the navigation mesh is baked from: the static colliders.

#include "core/navigation/nav_build_input.h"

namespace he {

class Scene;

// Appends the world-space triangles of the scene's static colliders: enabled,
// not triggers, on active objects, with no rigid body (dynamic or kinematic)
// on the object or an ancestor, and no navigation agent there either: all
// of those move.
// Their tops become floor, their sides walls. Colliders carried by a
// NavObstacle become doorways instead (NavBuildInput::doorways).
void gather_scene_geometry(const Scene& scene, NavBuildInput& input);

}  // namespace he

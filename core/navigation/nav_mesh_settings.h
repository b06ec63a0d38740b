#pragma once
// The scene's bake parameters for its navigation mesh. One object of the
// scene carries this part; without it the bake uses NavBakeSettings' defaults.

#include "core/navigation/nav_bake_settings.h"
#include "core/part.h"

namespace he {

template <class T>
class ClassBuilder;

class NavMeshSettings : public Part {
public:
    float cellSize = NavBakeSettings{}.cell_size;              // horizontal voxel size
    float cellHeight = NavBakeSettings{}.cell_height;          // vertical voxel size
    float agentRadius = NavBakeSettings{}.agent_radius;        // clearance kept from walls
    float agentHeight = NavBakeSettings{}.agent_height;        // headroom needed to walk
    float agentMaxClimb = NavBakeSettings{}.agent_max_climb;   // highest step walked up
    float agentMaxSlope = NavBakeSettings{}.agent_max_slope;   // steepest walkable surface, degrees

    static void describe(ClassBuilder<NavMeshSettings>& c);

    // The fields as bake parameters.
    NavBakeSettings settings() const;
};

}  // namespace he

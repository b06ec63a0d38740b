#pragma once
// How finely and for what size of walker a navigation mesh is baked. Lengths
// are world units, the slope is in degrees. The defaults suit a person-sized
// walker in rooms and corridors.

namespace he {

struct NavBakeSettings {
    float cell_size = 0.25f;        // horizontal voxel size; half the radius keeps walls exactly that far
    float cell_height = 0.1f;       // vertical voxel size
    float agent_radius = 0.5f;      // how far the mesh keeps from walls
    float agent_height = 2.0f;      // the headroom a place needs to be walkable
    float agent_max_climb = 0.4f;   // the highest step walked up without a ramp
    float agent_max_slope = 45.0f;  // the steepest walkable surface, degrees

    // The first problem with these values, or an empty string when they can be baked.
    const char* problem() const;
};

}  // namespace he

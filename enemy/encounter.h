#pragma once
// What the scare volumes share: who sets them off, and where an apparition
// waits when it is sent away.

#include "core/math.h"
#include "core/physics/collider.h"
#include "core/scene_object.h"

namespace he::encounter {

// The collider's own object must be the player: a child collider of the
// player with another tag does not count, nor does anything else that moves.
inline bool is_player(const Collider& other) { return other.object().compare_tag("Player"); }

// Where an apparition is put back when it leaves, unless the scene says otherwise.
inline constexpr float kMeanX = -0.02f;
inline constexpr float kMeanY = 0.0197f;
inline constexpr float kMeanZ = 4.28f;

}  // namespace he::encounter

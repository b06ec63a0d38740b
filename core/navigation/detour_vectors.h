#pragma once
// Recast and Detour take and give points as three floats in a row; our
// vectors hold exactly that (GLM_FORCE_XYZW_ONLY), so they pass through as is.

#include "core/math.h"

namespace he::nav {

inline const float* raw(const Vec3& v) { return &v.x; }
inline Vec3 vec(const float* p) { return {p[0], p[1], p[2]}; }

}  // namespace he::nav

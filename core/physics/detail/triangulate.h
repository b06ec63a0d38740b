#pragma once
// Triangle approximations of round shapes, for navigation baking and
// debug drawing. Fronts face outward: (v1−v0)×(v2−v0) points out.

#include <vector>

#include "core/math.h"

namespace he::detail {

// A capsule (a sphere when `half_segment` is 0) around `center`, its axis along unit `axis`.
void append_capsule(Vec3 center, Vec3 axis, float radius, float half_segment, std::vector<Vec3>& vertices,
                    std::vector<int>& indices);
// An axis-aligned box of half sizes `half` around the origin of its frame.
void append_box(Vec3 half, std::vector<Vec3>& vertices, std::vector<int>& indices);

}  // namespace he::detail

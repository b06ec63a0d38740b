#pragma once
// Component-wise closeness of vectors, for placements and layouts whose
// float arithmetic cannot be compared exactly.

#include <gtest/gtest.h>

#include "core/math.h"

namespace he::testing {

inline void expect_near(Vec3 actual, Vec3 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
    EXPECT_NEAR(actual.z, expected.z, eps);
}

inline void expect_near(Vec2 actual, Vec2 expected, float eps = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace he::testing

/*
 * Checks the rotation and transform helpers against worked vectors and angles, in a frame where
 * right is +x, up is +y and forward is +z. Angles are in degrees, and Euler angles keep pitch, yaw
 * and roll in x, y and z. Tables pair inputs with expected results, and the expect_ helpers
 * compare them within a tolerance; rotations are compared by the turn between them, because one
 * rotation has several quaternions and Euler triples. Zero vectors, parallel directions, NaN and
 * pitch at 90 degrees are covered because plain formulas break down there.
 */
#include "core/math.h"

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace he {
namespace {

constexpr float kEps = 1e-4f;

void expect_vec_near(Vec3 actual, Vec3 expected, float tol = kEps) {
    EXPECT_NEAR(actual.x, expected.x, tol) << "x";
    EXPECT_NEAR(actual.y, expected.y, tol) << "y";
    EXPECT_NEAR(actual.z, expected.z, tol) << "z";
}

// q and -q are one rotation, so compare by how far apart they turn things.
void expect_same_rotation(Quat a, Quat b, float tol = 1e-4f) {
    // The dot product of two unit quaternions is the cosine of half the angle between the
    // rotations. A tolerance of 1e-4 therefore admits about 1.6 degrees, and 2e-6 about 0.23.
    EXPECT_NEAR(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f, tol)
        << "a=(" << a.w << "," << a.x << "," << a.y << "," << a.z << ") b=(" << b.w << ","
        << b.x << "," << b.y << "," << b.z << ")";
}

void expect_angles_near(Vec3 actual, Vec3 expected, float tol = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // 359.9999 and 0 are the same angle but the read-back must say 0.
        EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
        EXPECT_GE(actual[i], 0.0f) << "component " << i;
        EXPECT_LT(actual[i], 360.0f) << "component " << i;
    }
}

struct TurnCase {
    const char* what;
    Quat rotation;
    Vec3 input;
    Vec3 expected;
};

// A zero axis cannot be normalised, so it must mean no turn instead of NaN, and a longer axis must
// not change the angle.
TEST(Math, TurnsGoTheLeftHandedWay) {
    // Sine and cosine of 30 degrees: forward (0, 0, 1) pitched down by 30 becomes (0, -0.5,
    // 0.866).
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2;
    const std::vector<TurnCase> cases = {
        {"yaw +90 turns forward to right", quat_from_euler({0, 90, 0}), axis::forward, axis::right},
        {"yaw +90 turns right to back", quat_from_euler({0, 90, 0}), axis::right, -axis::forward},
        {"pitch +90 turns forward to down", quat_from_euler({90, 0, 0}), axis::forward, -axis::up},
        {"pitch +30 tilts forward down", quat_from_euler({30, 0, 0}), axis::forward, {0, -s30, c30}},
        {"roll +90 turns right to up", quat_from_euler({0, 0, 90}), axis::right, axis::up},
        {"angle_axis yaw", angle_axis(90, axis::up), axis::forward, axis::right},
        {"angle_axis pitch", angle_axis(30, axis::right), axis::forward, {0, -s30, c30}},
        {"axis need not be unit", angle_axis(90, {0, 5, 0}), axis::forward, axis::right},
        {"zero axis is no turn", angle_axis(90, {0, 0, 0}), {1, 2, 3}, {1, 2, 3}},
        {"negative yaw turns left", angle_axis(-90, axis::up), axis::forward, -axis::right},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_vec_near(rotate(c.rotation, c.input), c.expected);
    }
}

// With {0, 90, 90}, roll takes right to up and yaw then leaves up alone. In the opposite order yaw
// would first take right to back, which roll does not move.
TEST(Math, EulerAppliesZThenXThenY) {
    // Each case tells the order apart: another order sends the vector elsewhere.
    const std::vector<TurnCase> cases = {
        {"roll before yaw", quat_from_euler({0, 90, 90}), axis::right, axis::up},
        {"pitch before yaw", quat_from_euler({90, 90, 0}), axis::right, -axis::forward},
        {"roll before pitch", quat_from_euler({90, 0, 90}), axis::right, axis::forward},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expect_vec_near(rotate(c.rotation, c.input), c.expected);
    }
    const Vec3 e{10, 20, 30};
    // The rightmost factor acts first, so this product turns about z, then x, then y.
    expect_same_rotation(quat_from_euler(e), angle_axis(e.y, axis::up) *
                                                 angle_axis(e.x, axis::right) *
                                                 angle_axis(e.z, axis::forward));
}

struct EulerCase {
    Vec3 in;
    Vec3 read_back;
};

// Each pitch here lies between -90 and 90, where a single triple fits the rotation, so the
// components can be compared directly. Beyond that range a second triple describes the same turn:
// (100, 0, 0) equals (80, 180, 180).
TEST(Math, EulerReadBackMatchesAndLiesInOneTurn) {
    const std::vector<EulerCase> cases = {
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 90, 0}, {0, 90, 0}},
        {{30, 0, 0}, {30, 0, 0}},
        {{0, 0, 45}, {0, 0, 45}},
        {{10, 20, 30}, {10, 20, 30}},
        {{80, 300, 170}, {80, 300, 170}},
        {{-10, 0, 0}, {350, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -0.00001f}, {0, 0, 0}},
        {{-0.00001f, -0.00005f, 0}, {0, 0, 0}},
        {{0, 0, -0.00005f}, {0, 0, 0}},
        {{0, 720 + 45, 0}, {0, 45, 0}},
        {{0, 180, 0}, {0, 180, 0}},
        {{-45, 135, -60}, {315, 135, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
        expect_angles_near(euler_from_quat(quat_from_euler(c.in)), c.read_back);
    }
}

// With pitch at 90 or -90, yaw and roll turn about the same line, so only their combination can be
// recovered. It goes into yaw with roll at 0: 30 - 20 = 10 looking down, 30 + 20 = 50 looking up.
// The rebuilt rotation is compared as well, since the angles may differ from the input.
TEST(Math, EulerReadBackAtGimbalLockPutsAllYawInY) {
    const std::vector<EulerCase> cases = {
        {{90, 30, 0}, {90, 30, 0}},
        {{90, 30, 20}, {90, 10, 0}},    // looking down, roll and yaw turn the same way round
        {{-90, 30, 20}, {270, 50, 0}},  // looking up they add
        {{90, 0, 0}, {90, 0, 0}},
        {{-90, 0, 0}, {270, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "in " << c.in.x << "," << c.in.y << "," << c.in.z);
        const Quat q = quat_from_euler(c.in);
        const Vec3 back = euler_from_quat(q);
        expect_angles_near(back, c.read_back);
        expect_same_rotation(quat_from_euler(back), q);
    }
}

TEST(Math, EulerReadBackRebuildsTheSameRotationEverywhere) {
    // The seed is fixed, so a failing case comes back on the next run.
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> any(-720.0f, 720.0f);
    std::uniform_real_distribution<float> near_pole(-0.05f, 0.05f);
    for (int i = 0; i < 2000; ++i) {
        // Pitch runs far outside -90 to 90 here, so the angles read back need not equal e; only
        // their range and the rebuilt rotation are checked. Indices divisible by 8 go beside the
        // +90 pole and the other multiples of 4 beside -90.
        Vec3 e{any(gen), any(gen), any(gen)};
        // A quarter of the cases sit just beside the poles, where read-back is hardest.
        if (i % 4 == 0) e.x = (i % 8 == 0 ? 90.0f : -90.0f) + near_pole(gen);
        const Quat q = quat_from_euler(e);
        const Vec3 back = euler_from_quat(q);
        SCOPED_TRACE(::testing::Message() << "in " << e.x << "," << e.y << "," << e.z);
        for (int k = 0; k < 3; ++k) {
            ASSERT_GE(back[k], 0.0f);
            ASSERT_LT(back[k], 360.0f);
        }
        expect_same_rotation(quat_from_euler(back), q, 2e-6f);
    }
}

// Scaling a quaternion by 3 does not change the rotation it stands for, so its length must not
// affect the angles.
TEST(Math, EulerReadBackOfAnUnnormalisedQuaternion) {
    const Quat q = quat_from_euler({10, 20, 30}) * 3.0f;
    expect_angles_near(euler_from_quat(q), {10, 20, 30});
}

struct AngleCase {
    Vec3 a, b;
    float degrees;
};

// A zero vector has no direction; the answer is then 0, not the NaN that dividing by its length
// would give.
TEST(Math, AngleBetween) {
    const std::vector<AngleCase> cases = {
        {axis::right, axis::right, 0},
        {axis::right, -axis::right, 180},
        {axis::right, axis::up, 90},
        {axis::forward, {1, 0, 1}, 45},
        {{3, 0, 0}, {0, 0, -0.5f}, 90},
        {{0, 0, 0}, axis::up, 0},
        {axis::up, {0, 0, 0}, 0},
        {{0, 0, 0}, {0, 0, 0}, 0},
        // Parallel vectors whose cosine rounds past 1 must not give NaN.
        {{0.1f, 0.2f, 0.3f}, {0.3f, 0.6f, 0.9f}, 0},
        {{0.1f, 0.2f, 0.3f}, {-0.3f, -0.6f, -0.9f}, 180},
    };
    for (const auto& c : cases) {
        const float got = angle_between(c.a, c.b);
        ASSERT_FALSE(std::isnan(got));
        // The arccosine is very steep near 1 and -1: a cosine only 1e-7 below 1 already reads as
        // about 0.026 degrees, so kEps would be too tight for parallel vectors.
        EXPECT_NEAR(got, c.degrees, 0.05f)
            << "a=" << c.a.x << "," << c.a.y << "," << c.a.z << " b=" << c.b.x << "," << c.b.y
            << "," << c.b.z;
    }
}

// Fractions outside 0 to 1 act like the nearer end. Halfway is the only inner point compared with
// an angle: a normalised linear blend reaches 45 of 90 degrees there but does not turn at an even
// rate in between, so at 0.3 only the unit length is checked.
TEST(Math, NlerpBlendsAlongTheShorterArcWithClampedFraction) {
    const Quat a = Quat(1, 0, 0, 0);
    const Quat b = angle_axis(90, axis::up);
    expect_same_rotation(nlerp(a, b, 0.0f), a);
    expect_same_rotation(nlerp(a, b, 1.0f), b);
    expect_same_rotation(nlerp(a, b, -1.0f), a);
    expect_same_rotation(nlerp(a, b, 2.0f), b);
    expect_same_rotation(nlerp(a, b, 0.5f), angle_axis(45, axis::up));
    // -b is the same rotation, so the blend must not take the long way round.
    expect_same_rotation(nlerp(a, -b, 0.5f), angle_axis(45, axis::up));
    // 270 to the right is 90 to the left: halfway is 45 to the left.
    expect_same_rotation(nlerp(a, angle_axis(270, axis::up), 0.5f), angle_axis(-45, axis::up));
    EXPECT_NEAR(glm::length(nlerp(a, b, 0.3f)), 1.0f, 1e-6f);
}

TEST(Math, WrapDegrees) {
    struct Case {
        float in, out;
    };
    const std::vector<Case> cases = {
        {0, 0},      {360, 0},       {370, 10}, {-10, 350},         {720.5f, 0.5f},
        {-720, 0},   {359.5f, 359.5f}, {-360, 0}, {1e-6f, 1e-6f},
    };
    for (const auto& c : cases) EXPECT_NEAR(wrap_degrees(c.in), c.out, 1e-4f) << "in " << c.in;
    // -0.00001 + 360 rounds to 360 in float; the result must still be below a whole turn.
    const float tiny = wrap_degrees(-0.00001f);
    EXPECT_GE(tiny, 0.0f);
    EXPECT_LT(tiny, 360.0f);
    // Neither value has a remainder by 360, and NaN fails both < and >=, so a range check alone
    // would not catch it.
    EXPECT_EQ(wrap_degrees(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(wrap_degrees(std::numeric_limits<float>::infinity()), 0.0f);
}

TEST(Math, LookRotationFacesTheDirectionWithoutRoll) {
    const std::vector<Vec3> directions = {
        axis::forward, axis::right, -axis::forward, {1, 1, 1}, {0, -3, 1}, {-2, 0.5f, -1},
    };
    for (const Vec3& d : directions) {
        SCOPED_TRACE(::testing::Message() << "dir " << d.x << "," << d.y << "," << d.z);
        const Quat q = look_rotation(d);
        expect_vec_near(rotate(q, axis::forward), glm::normalize(d));
        // Looking anywhere but straight up or down keeps the right vector level.
        EXPECT_NEAR(rotate(q, axis::right).y, 0.0f, kEps);
        // A level right vector would also fit an upside-down view, so up must point upward too.
        EXPECT_GT(rotate(q, axis::up).y, 0.0f);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    }
    expect_angles_near(euler_from_quat(look_rotation(axis::right)), {0, 90, 0});
    // Looking down is positive pitch: (0, -1, 1) falls as much as it goes forward, which reads as
    // 45 and not 315.
    expect_angles_near(euler_from_quat(look_rotation({0, -1, 1})), {45, 0, 0});
}

// A zero direction gives the identity. When direction and up are parallel their cross product is
// zero, so the sideways axis must be found another way; only the facing is checked, because roll
// is then a free choice.
TEST(Math, LookRotationEdgeCases) {
    expect_same_rotation(look_rotation({0, 0, 0}), Quat(1, 0, 0, 0));
    // Forward along up leaves no sideways direction; it must still face it.
    for (const Vec3& d : {axis::up, -axis::up}) {
        const Quat q = look_rotation(d * 2.0f);
        expect_vec_near(rotate(q, axis::forward), d);
        EXPECT_FALSE(std::isnan(q.w));
    }
    // The same clash with a custom up: the direction equals the up vector passed in.
    const Quat q = look_rotation(-axis::forward, -axis::forward);
    expect_vec_near(rotate(q, axis::forward), -axis::forward);
    // A custom up rolls the view: up leaning to the right.
    const Quat rolled = look_rotation(axis::forward, axis::right);
    expect_vec_near(rotate(rolled, axis::up), axis::right);
}

// Scale makes (1, 0, 0) into (2, 0, 0), yaw 90 turns that to (0, 0, -2), and adding p gives (1, 2,
// 1).
TEST(Math, TrsScalesThenTurnsThenMoves) {
    const Vec3 p{1, 2, 3};
    const Quat r = quat_from_euler({0, 90, 0});
    const Mat4 m = trs(p, r, {2, 2, 2});
    expect_vec_near(Vec3(m * Vec4(1, 0, 0, 1)), {1, 2, 1});
    expect_vec_near(Vec3(m * Vec4(0, 0, 0, 1)), p);
    // Directions (w = 0) are not moved.
    expect_vec_near(Vec3(m * Vec4(0, 0, 1, 0)), {2, 0, 0});

    // Uneven scale is needed to show that scaling comes before turning, since a uniform one gives
    // the same result in either order. The negative component covers mirroring.
    const Vec3 s{1, -2, 0.5f};
    const Quat r2 = quat_from_euler({10, 20, 30});
    const Vec3 v{0.3f, -4, 7};
    expect_vec_near(Vec3(trs(p, r2, s) * Vec4(v, 1)), rotate(r2, s * v) + p);
}

}  // namespace
}  // namespace he

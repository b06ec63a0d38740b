/*
 * Checks the triangles handed to a navigation bake: their winding, their indices as shapes are
 * appended, and the size of floor a bake accepts. Winding matters because it decides which side of
 * a triangle counts as its top. The box and mesh tests read it back through one cross-product
 * helper, while the last test runs a real bake.
 */
#include <gtest/gtest.h>

#include "core/navigation/nav_build_input.h"

namespace he {
namespace {

// Recast's facing rule: (b - a) x (c - a) points to the side a triangle faces.
Vec3 facing(const NavBuildInput& in, size_t t) {
    // Three indices make a triangle, so triangle 1 reads entries 3 to 5. The result is not unit
    // length; normalize it before comparing against a slope.
    const Vec3 a = in.vertices[in.triangles[t * 3]], b = in.vertices[in.triangles[t * 3 + 1]],
               c = in.vertices[in.triangles[t * 3 + 2]];
    return glm::cross(b - a, c - a);
}

struct BoxCase {
    const char* name;
    Mat4 placement;
};

class BoxFaces : public ::testing::TestWithParam<BoxCase> {};

TEST_P(BoxFaces, EveryFaceLooksOutwardsAndTheTopLooksUp) {
    NavBuildInput in;
    in.add_box(GetParam().placement);
    ASSERT_EQ(in.triangle_count(), 12u);
    const Vec3 centre = Vec3(GetParam().placement * Vec4(0, 0, 0, 1));
    int upward = 0;
    for (size_t t = 0; t < in.triangle_count(); ++t) {
        const Vec3 n = facing(in, t);
        // A box is convex, so the line from its centre to a face's middle always leans the way
        // that face's outward normal points, however the box is placed.
        const Vec3 mid = (in.vertices[in.triangles[t * 3]] + in.vertices[in.triangles[t * 3 + 1]] +
                          in.vertices[in.triangles[t * 3 + 2]]) / 3.0f;
        EXPECT_GT(glm::dot(n, mid - centre), 0.0f) << "triangle " << t << " faces inwards";
        if (glm::normalize(n).y > 0.99f) ++upward;
    }
    EXPECT_EQ(upward, 2);  // the two halves of the top
}

// The mirrored scale has a negative determinant, which reverses winding unless the box corrects
// for it; the half turn makes the local bottom the top.
INSTANTIATE_TEST_SUITE_P(
    NavBuildInput, BoxFaces,
    ::testing::Values(BoxCase{"plain", trs({1, 2, 3}, Quat{1, 0, 0, 0}, {4, 1, 2})},
                      BoxCase{"turned", trs({0, 0, 0}, quat_from_euler({0, 37, 0}), {1, 1, 1})},
                      BoxCase{"mirrored", trs({0, 0, 0}, Quat{1, 0, 0, 0}, {-2, 1, 1})},
                      BoxCase{"upside_down", trs({0, 0, 0}, quat_from_euler({180, 0, 0}), {1, 1, 1})}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NavBuildInput, MeshesAppendAfterWhatIsThere) {
    NavBuildInput in;
    in.add_triangle({0, 0, 0}, {0, 0, 1}, {1, 0, 0});
    // The mesh's indices count from its own first vertex, so 0, 1, 2 must shift by the 3 vertices
    // already stored.
    in.add_mesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}, trs({0, 5, 0}, Quat{1, 0, 0, 0}, {1, 1, 1}));
    ASSERT_EQ(in.triangles, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(in.vertices[3], Vec3(0, 5, 0));
    EXPECT_GT(facing(in, 0).y, 0.0f);  // clockwise seen from above faces up
    EXPECT_GT(facing(in, 1).y, 0.0f);
}

}  // namespace
}  // namespace he

#include "core/navigation/nav_mesh.h"

namespace he {

TEST(NavBake, AFloorPastTheGridBoundIsRefusedBeforeAnythingIsAllocated) {
    struct Case {
        float half_size;  // of a square floor
        bool bakes;
    };
    // At 0.25 a cell, 2048 cells a side: a floor of 100 units bakes, one of 600 or scaled 2000 does not.
    for (const Case& c : {Case{50.0f, true}, Case{300.0f, false}, Case{1000.0f, false}, Case{5000.0f, false}}) {
        SCOPED_TRACE(c.half_size);
        NavBuildInput in;
        // These are half extents: 50 gives 100 / 0.25 = 400 cells a side, while 300 gives 2400,
        // over the 2048.
        in.add_box({0.0f, -0.5f, 0.0f}, {c.half_size, 0.5f, c.half_size});
        const Result<std::unique_ptr<NavMesh>> baked = NavMesh::bake(in, NavBakeSettings{});
        EXPECT_EQ(static_cast<bool>(baked), c.bakes) << baked.error();
        if (!c.bakes) {
            EXPECT_NE(baked.error().find("grid cells a bake may use"), std::string::npos) << baked.error();
        }
    }
}

}  // namespace he

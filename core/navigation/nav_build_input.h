#pragma once
// What a navigation mesh is baked from: plain triangles in world space, the
// walkable surfaces and the obstacles alike. Recast decides from each
// triangle's slope whether it can be walked on, so the winding matters: a
// triangle faces the side from which its corners run clockwise (the host's
// left-handed convention), and only upward-facing ones can become floor.

#include <vector>

#include "core/math.h"

namespace he {

// A box between two corners in world space.
struct NavBox {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

struct NavBuildInput {
    std::vector<Vec3> vertices;  // world positions
    std::vector<int> triangles;  // three indices into `vertices` per triangle
    // Where things that move or come and go stand at the bake (doors, gates):
    // they cut nothing, and the floor under each becomes polygons of its own
    // that the navigation service closes while something stands on them.
    std::vector<NavBox> doorways;

    bool empty() const { return triangles.empty(); }
    size_t triangle_count() const { return triangles.size() / 3; }

    // One triangle, wound clockwise seen from the side it faces.
    void add_triangle(Vec3 a, Vec3 b, Vec3 c);
    // A solid box: centre, half sizes along its own axes, and its turn; all six faces point outwards.
    void add_box(Vec3 centre, Vec3 half_size, Quat rotation = Quat{1.0f, 0.0f, 0.0f, 0.0f});
    // A box given by a placement matrix that maps the unit cube [-0.5, 0.5]^3 to the world.
    void add_box(const Mat4& unit_cube_to_world);
    // A triangle mesh moved into the world by a placement matrix; indices as in `triangles`.
    void add_mesh(const std::vector<Vec3>& local_vertices, const std::vector<int>& indices, const Mat4& local_to_world);
};

}  // namespace he

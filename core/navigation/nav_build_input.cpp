#include "core/navigation/nav_build_input.h"

namespace he {

void NavBuildInput::add_triangle(Vec3 a, Vec3 b, Vec3 c) {
    const int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c});
    triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavBuildInput::add_box(Vec3 centre, Vec3 half_size, Quat rotation) {
    add_box(trs(centre, rotation, half_size * 2.0f));
}

void NavBuildInput::add_box(const Mat4& unit_cube_to_world) {
    // Corner i has x from bit 0, y from bit 1, z from bit 2.
    static const std::vector<Vec3> corners = [] {
        std::vector<Vec3> c;
        for (int i = 0; i < 8; ++i) c.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
        return c;
    }();
    // Each face as a quad a-b-c-d running clockwise seen from outside.
    static const std::vector<int> faces = {
        2, 6, 7, 2, 7, 3,  // top (+y)
        0, 1, 5, 0, 5, 4,  // bottom (-y)
        1, 3, 7, 1, 7, 5,  // right (+x)
        0, 4, 6, 0, 6, 2,  // left (-x)
        4, 5, 7, 4, 7, 6,  // front (+z)
        0, 2, 3, 0, 3, 1,  // back (-z)
    };
    add_mesh(corners, faces, unit_cube_to_world);
}

void NavBuildInput::add_mesh(const std::vector<Vec3>& local_vertices, const std::vector<int>& indices,
                             const Mat4& local_to_world) {
    const int base = static_cast<int>(vertices.size());
    for (const Vec3& v : local_vertices) vertices.push_back(Vec3(local_to_world * Vec4(v, 1.0f)));
    // A mirroring matrix turns clockwise into counter-clockwise: swap two corners to keep the facing.
    const bool mirrored = glm::determinant(Mat4(local_to_world)) < 0.0f;
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
        int a = indices[i], b = indices[i + 1], c = indices[i + 2];
        if (mirrored) std::swap(b, c);
        triangles.insert(triangles.end(), {base + a, base + b, base + c});
    }
}

}  // namespace he

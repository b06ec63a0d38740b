/*
 * Appends triangle lists for capsules and boxes to vertex and index buffers that may already hold
 * other shapes. Each function numbers its new vertices from the current end of the buffer, so
 * calls can follow one another on the same pair. The winding depends on the order of the basis
 * vectors or face axes; changing one without the other turns the fronts inward.
 */
#include "core/physics/detail/triangulate.h"

#include <cmath>

namespace he::detail {

void append_capsule(Vec3 center, Vec3 axis, float radius, float half_segment, std::vector<Vec3>& vertices,
                    std::vector<int>& indices) {
    constexpr int kAround = 12;
    constexpr int kRingsPerCap = 3;
    constexpr float kPi = 3.14159265358979f;
    // A helper nearly parallel to the axis would make the cross product vanish, so an axis close
    // to y switches to the other one.
    Vec3 helper = std::abs(axis.y) < 0.9f ? axis::up : axis::right;
    Vec3 b1 = glm::normalize(glm::cross(helper, axis));
    // b1 × b2 is −axis, which is what makes the a, b, c order below face outward.
    Vec3 b2 = glm::cross(b1, axis);
    // Rings from the bottom tip to the top tip; the two equators are the cylinder's ends.
    std::vector<std::pair<float, float>> rings;  // (offset along the axis, ring radius)
    for (int j = 0; j <= kRingsPerCap; ++j) {
        float phi = -kPi / 2 + (kPi / 2) * j / kRingsPerCap;
        rings.emplace_back(-half_segment + radius * std::sin(phi), radius * std::cos(phi));
    }
    for (int j = 0; j <= kRingsPerCap; ++j) {
        float phi = (kPi / 2) * j / kRingsPerCap;
        rings.emplace_back(half_segment + radius * std::sin(phi), radius * std::cos(phi));
    }
    int base = static_cast<int>(vertices.size());
    for (auto [along, r] : rings)
        for (int i = 0; i < kAround; ++i) {
            float theta = 2 * kPi * i / kAround;
            vertices.push_back(center + axis * along + (b1 * std::cos(theta) + b2 * std::sin(theta)) * r);
        }
    auto at = [&](int ring, int i) { return base + ring * kAround + (i % kAround); };
    // Eight rings of 12 points, 96 vertices, give 7 bands and 168 triangles; the band between the
    // two equators is the cylinder.
    for (int j = 0; j + 1 < static_cast<int>(rings.size()); ++j)
        for (int i = 0; i < kAround; ++i) {
            int a = at(j, i), b = at(j + 1, i), c = at(j + 1, i + 1), d = at(j, i + 1);
            indices.insert(indices.end(), {a, b, c, a, c, d});
        }
}

void append_box(Vec3 half, std::vector<Vec3>& vertices, std::vector<int>& indices) {
    for (int a = 0; a < 3; ++a)
        for (float s : {1.0f, -1.0f}) {
            int u = (a + 1) % 3, v = (a + 2) % 3;
            // Faces share no corners, so a box adds 24 vertices and 36 indices.
            int base = static_cast<int>(vertices.size());
            const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (auto [cu, cv] : corners) {
                Vec3 p(0.0f);
                p[a] = s * half[a];
                p[u] = cu * half[u];
                p[v] = cv * half[v];
                vertices.push_back(p);
            }
            // e_u × e_v = e_a: this order faces +a; the −a face runs the other way.
            if (s > 0)
                indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
            else
                indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
        }
}

}  // namespace he::detail

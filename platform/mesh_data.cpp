#include "platform/mesh_data.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <unordered_map>

namespace he {

float MeshData::bounding_radius() const {
    float r = 0.0f;
    for (const MeshVertex& v : vertices) r = std::max(r, glm::length(v.position));
    return r;
}

void MeshData::bounds(Vec3& low, Vec3& high) const {
    low = high = vertices.empty() ? Vec3(0.0f) : vertices.front().position;
    for (const MeshVertex& v : vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
}

Solidity MeshData::solidity() const {
    // One number per place, so the corners of split vertices meet.
    std::map<std::array<float, 3>, uint32_t> places;
    std::vector<uint32_t> place(vertices.size());
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = vertices[i].position;
        place[i] = places.try_emplace({p.x, p.y, p.z}, static_cast<uint32_t>(places.size())).first->second;
    }
    // A closed, consistently wound surface runs each edge once each way.
    std::unordered_map<uint64_t, int> edges;
    const auto edge = [](uint32_t from, uint32_t to) { return (static_cast<uint64_t>(from) << 32) | to; };
    double volume = 0.0;
    bool any = false;
    for (size_t t = 0; t + 2 < indices.size(); t += 3) {
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size()) return Solidity::Open;
        const uint32_t a = place[indices[t]], b = place[indices[t + 1]], c = place[indices[t + 2]];
        if (a == b || b == c || c == a) continue;
        for (uint64_t e : {edge(a, b), edge(b, c), edge(c, a)})
            if (++edges[e] > 1) return Solidity::Open;
        const Vec3 pa = vertices[indices[t]].position, pb = vertices[indices[t + 1]].position, pc = vertices[indices[t + 2]].position;
        volume += static_cast<double>(glm::dot(pa, glm::cross(pb, pc)));
        any = true;
    }
    if (!any) return Solidity::Open;
    for (const auto& [e, n] : edges)
        if (!edges.count((e << 32) | (e >> 32))) return Solidity::Open;
    // A closed surface of no volume (two faces back to back) has no outside to be seen from.
    if (volume == 0.0) return Solidity::Open;
    // The frame is left-handed: counter-clockwise seen from outside makes the right-handed sum of the volume negative.
    return volume < 0.0 ? Solidity::FacesOut : Solidity::FacesIn;
}

namespace {
constexpr float kPi = 3.14159265358979f;

// A face of four corners, counter-clockwise seen from outside.
void add_face(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({a, normal, {0, 0}});
    m.vertices.push_back({b, normal, {1, 0}});
    m.vertices.push_back({c, normal, {1, 1}});
    m.vertices.push_back({d, normal, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about y: `profile(t)` gives (radius, height) for t in 0..1 from bottom to top.
template <class Profile>
MeshData revolve(int rings, int segments, Profile profile) {
    MeshData m;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / static_cast<float>(rings);
        auto [radius, height, ny, nr] = profile(t);
        // A pole is one point, not a ring of points a rounding error apart, so the surface closes there.
        if (std::abs(radius) < 1e-6f) radius = 0.0f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            // The seam's last column is its first again, to the bit, so the surface closes.
            const float a = static_cast<float>(s % segments) / static_cast<float>(segments) * 2.0f * kPi;
            const float cx = std::cos(a), cz = std::sin(a);
            m.vertices.push_back({{radius * cx, height, radius * cz}, glm::normalize(Vec3(nr * cx, ny, nr * cz)), {u, t}});
        }
    }
    const auto row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            const uint32_t a = r * row + s, b = a + 1, c = a + row, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

struct ProfilePoint {
    float radius, height, normal_y, normal_r;
};
}  // namespace

MeshData make_box() {
    MeshData m;
    const float h = 0.5f;
    add_face(m, {-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}, {0, 0, -1});  // front (towards -z)
    add_face(m, {h, -h, h}, {-h, -h, h}, {-h, h, h}, {h, h, h}, {0, 0, 1});       // back
    add_face(m, {-h, -h, h}, {-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-1, 0, 0});  // left
    add_face(m, {h, -h, -h}, {h, -h, h}, {h, h, h}, {h, h, -h}, {1, 0, 0});       // right
    add_face(m, {-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}, {0, 1, 0});       // top
    add_face(m, {-h, -h, h}, {h, -h, h}, {h, -h, -h}, {-h, -h, -h}, {0, -1, 0});  // bottom
    return m;
}

MeshData make_plane() {
    MeshData m;
    constexpr int kCells = 10;
    for (int z = 0; z <= kCells; ++z)
        for (int x = 0; x <= kCells; ++x) {
            const float u = static_cast<float>(x) / kCells, v = static_cast<float>(z) / kCells;
            m.vertices.push_back({{u * 10.0f - 5.0f, 0.0f, v * 10.0f - 5.0f}, {0, 1, 0}, {u, v}});
        }
    for (uint32_t z = 0; z < kCells; ++z)
        for (uint32_t x = 0; x < kCells; ++x) {
            const uint32_t a = z * (kCells + 1) + x, b = a + 1, c = a + kCells + 1, d = c + 1;
            m.indices.insert(m.indices.end(), {a, c, b, b, c, d});
        }
    return m;
}

MeshData make_quad() {
    MeshData m;
    add_face(m, {-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
    return m;
}

MeshData make_sphere(int rings, int segments) {
    return revolve(rings, segments, [](float t) {
        const float a = (t - 0.5f) * kPi;  // latitude
        return ProfilePoint{0.5f * std::cos(a), 0.5f * std::sin(a), std::sin(a), std::cos(a)};
    });
}

MeshData make_capsule(int rings, int segments) {
    // Two hemispheres of radius 0.5 joined by a 1 m cylinder: rings per cap, one band between.
    const int total = 2 * rings + 1;
    return revolve(total, segments, [rings, total](float t) {
        const int i = static_cast<int>(std::lround(t * static_cast<float>(total)));
        float a, centre;
        if (i <= rings) {
            a = (static_cast<float>(i) / static_cast<float>(rings) - 1.0f) * 0.5f * kPi;
            centre = -0.5f;
        } else {
            a = static_cast<float>(i - rings - 1) / static_cast<float>(rings) * 0.5f * kPi;
            centre = 0.5f;
        }
        return ProfilePoint{0.5f * std::cos(a), centre + 0.5f * std::sin(a), std::sin(a), std::cos(a)};
    });
}

}  // namespace he

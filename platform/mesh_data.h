#pragma once
// Triangle meshes on the CPU side: the built-in shapes renderers name, in
// the sizes scene authors expect (a 1 m box, sphere and quad, a 10 m plane,
// a 2 m capsule), ready to upload.

#include <cstdint>
#include <vector>

#include "core/math.h"

namespace he {

struct MeshVertex {
    Vec3 position{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    Vec2 uv{0.0f};
};

// Whether a mesh's triangles close a solid, and which way its faces turn:
// seen from outside, a closed mesh shows only the faces turned towards the
// eye, so the rest need never be drawn.
enum class Solidity {
    Open,      // some edge has no partner wound the other way (a plane, a quad, an open or tangled mesh)
    FacesOut,  // closed, each triangle counter-clockwise seen from outside, as the built-in shapes are
    FacesIn,   // closed, each triangle clockwise seen from outside
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle
    // Radius of the sphere around the local origin that holds every vertex.
    float bounding_radius() const;
    // The smallest box along the local axes holding every vertex (both zero for no vertices).
    void bounds(Vec3& low, Vec3& high) const;
    // Corners at the same place count as one corner, so faces with their own
    // normals and seams of uvs still close; triangles with two corners at one
    // place are left out.
    Solidity solidity() const;
};

// A cube of side 1 centred on the origin, each face with its own normals and full 0..1 uvs.
MeshData make_box();
// A 10 x 10 square in the x-z plane facing +y, in 10 x 10 cells.
MeshData make_plane();
// A 1 x 1 square in the x-y plane facing -z (towards a camera looking along +z).
MeshData make_quad();
// A sphere of diameter 1.
MeshData make_sphere(int rings = 16, int segments = 24);
// A capsule along y, 2 high with radius 0.5.
MeshData make_capsule(int rings = 8, int segments = 24);

}  // namespace he

#pragma once
// Meshes uploaded to GL, and the cache that makes each built-in shape and
// each glTF file once per context, by the key a renderer gives.

#include <map>
#include <memory>
#include <string>

#include "platform/gl.h"
#include "platform/mesh_data.h"

namespace he {

class Log;

class GpuMesh {
public:
    explicit GpuMesh(const MeshData& data);
    ~GpuMesh();
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Draws every triangle with whatever program is bound.
    void draw() const;
    // Draws `count` copies, each placed by one matrix of `models` (a buffer of
    // Mat4s) from the `first`, for a program that reads them at location 3 on.
    void draw_instances(GLuint models, int first, int count) const;
    // Triangles one draw() sends.
    int triangles() const { return count_ / 3; }
    // Radius around the local origin holding every vertex (for culling).
    float bounding_radius() const { return radius_; }
    // The box along the local axes holding every vertex: its middle and half its size.
    Vec3 box_centre() const { return box_centre_; }
    Vec3 box_half() const { return box_half_; }
    // Whether it closes a solid, and which way its faces turn.
    Solidity solidity() const { return solidity_; }

private:
    GLuint vao_ = 0, vbo_ = 0, ebo_ = 0;
    GLsizei count_ = 0;
    float radius_ = 0.0f;
    Vec3 box_centre_{0.0f}, box_half_{0.0f};
    Solidity solidity_ = Solidity::Open;
};

class MeshCache {
public:
    // The mesh for a renderer's mesh_key(): a built-in shape's name or the
    // absolute path of a glTF file, found when the scene was read. Null for an
    // unknown name, an empty key, or a file that cannot be read (said once in
    // `log`, then remembered).
    const GpuMesh* get(const std::string& key, Log& log);

private:
    std::map<std::string, std::unique_ptr<GpuMesh>> meshes_;  // null for names that failed
};

}  // namespace he

/*
 * Uploads a MeshData into GL buffers and draws it, singly or as instances, while MeshCache builds
 * such meshes on first request and keeps them by key. Building, drawing and destroying a GpuMesh
 * call GL, so its context must be current each time. The vertices are copied to GL, so the
 * MeshData may go once the constructor returns.
 */
#include "platform/gpu_mesh.h"

#include <cstddef>

#include "core/log.h"
#include "platform/gltf_loader.h"

namespace he {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())), radius_(data.bounding_radius()) {
    Vec3 low, high;
    data.bounds(low, high);
    box_centre_ = (low + high) * 0.5f;
    box_half_ = (high - low) * 0.5f;
    solidity_ = data.solidity();
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    // Bound first because the vertex array records the index buffer and the attribute layout set
    // below; draw() then needs to bind nothing else.
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)), data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)), data.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);
}

GpuMesh::~GpuMesh() {
    glDeleteBuffers(1, &ebo_);
    glDeleteBuffers(1, &vbo_);
    glDeleteVertexArrays(1, &vao_);
}

void GpuMesh::draw() const {
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr);
}

void GpuMesh::draw_instances(GLuint models, int first, int count) const {
    constexpr GLuint kModel = 3;  // a mat4 takes four locations, one a column
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, models);
    for (GLuint c = 0; c < 4; ++c) {
        // Byte offset of column c in matrix number first. For first = 5 and c = 2 it is (5 * 4 +
        // 2) * 16 = 352, that is five matrices of 64 bytes plus two columns. Shifting the pointers
        // stands in for a base instance, which GL 3.3 draws do not take.
        const auto offset = (static_cast<size_t>(first) * 4 + c) * sizeof(Vec4);
        glEnableVertexAttribArray(kModel + c);
        glVertexAttribPointer(kModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4), reinterpret_cast<const void*>(offset));
        // A divisor of 1 moves on to the next matrix once per instance instead of once per vertex.
        glVertexAttribDivisor(kModel + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, count_, GL_UNSIGNED_INT, nullptr, count);
    // The other passes' programs read no placement per vertex.
    for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kModel + c);
}

const GpuMesh* MeshCache::get(const std::string& key, Log& log) {
    // A stored null counts as found, so a failed key is neither read nor logged again.
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second.get();
    std::optional<MeshData> data;
    if (key == "box") data = make_box();
    else if (key == "plane") data = make_plane();
    else if (key == "quad") data = make_quad();
    else if (key == "sphere") data = make_sphere();
    else if (key == "capsule") data = make_capsule();
    else if (!key.empty()) {
        Result<MeshData> read = load_gltf_mesh(key);
        if (read) data = std::move(*read);
        else log.warning("mesh '" + key + "' cannot be drawn: " + read.error());
    }
    // The MeshRenderer and the scene reader warn about names that are no mesh at all.
    auto& slot = meshes_[key];
    if (data) slot = std::make_unique<GpuMesh>(*data);
    // Entries are not removed, so the pointer stays good as long as the cache lives.
    return slot.get();
}

}  // namespace he

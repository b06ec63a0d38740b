#include "platform/gpu_mesh.h"

#include <cstddef>
#include <filesystem>

#include "core/content_file.h"
#include "core/log.h"
#include "platform/gltf_loader.h"

namespace he {

GpuMesh::GpuMesh(const MeshData& data) : count_(static_cast<GLsizei>(data.indices.size())), radius_(data.bounding_radius()) {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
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

const GpuMesh* MeshCache::get(const std::string& name, Log& log, const std::string& scene_folder) {
    // Mesh files are named like every path in a scene file: from the scene's
    // folder (the content folder for scenes built in code).
    const bool is_file = name.ends_with(".gltf") || name.ends_with(".glb");
    const std::string folder = scene_folder.empty() ? content_dir_ : scene_folder;
    std::string outside;
    const std::optional<std::string> file = is_file ? resolve_content_path(name, folder, {folder, content_dir_}, outside) : std::nullopt;
    const std::string key = !is_file ? name : file ? *file : "outside:" + name;
    if (auto it = meshes_.find(key); it != meshes_.end()) return it->second.get();
    std::optional<MeshData> data;
    if (name == "box") data = make_box();
    else if (name == "plane") data = make_plane();
    else if (name == "quad") data = make_quad();
    else if (name == "sphere") data = make_sphere();
    else if (name == "capsule") data = make_capsule();
    else if (is_file) {
        std::string error = outside;
        if (file) data = load_gltf_mesh(*file, error);
        if (!data) log.warning("mesh '" + name + "' cannot be drawn: " + error);
    }
    // The MeshRenderer itself warns about names that are no mesh at all.
    auto& slot = meshes_[key];
    if (data) slot = std::make_unique<GpuMesh>(*data);
    return slot.get();
}

}  // namespace he

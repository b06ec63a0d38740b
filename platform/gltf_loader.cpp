#include "platform/gltf_loader.h"

#include <cstring>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

namespace he {

namespace {
// Reads element `i` of a float accessor with `n` components.
bool read_floats(const tinygltf::Model& model, const tinygltf::Accessor& a, size_t i, int n, float* out) {
    if (a.bufferView < 0 || a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT) return false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    const int stride = a.ByteStride(view);
    if (stride <= 0) return false;
    const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
    if (at + sizeof(float) * static_cast<size_t>(n) > buffer.data.size()) return false;
    std::memcpy(out, buffer.data.data() + at, sizeof(float) * static_cast<size_t>(n));
    return true;
}

bool read_index(const tinygltf::Model& model, const tinygltf::Accessor& a, size_t i, uint32_t& out) {
    if (a.bufferView < 0) return false;
    const tinygltf::BufferView& view = model.bufferViews[a.bufferView];
    const tinygltf::Buffer& buffer = model.buffers[view.buffer];
    const int stride = a.ByteStride(view);
    if (stride <= 0) return false;
    const size_t at = view.byteOffset + a.byteOffset + i * static_cast<size_t>(stride);
    const unsigned char* p = buffer.data.data() + at;
    size_t size = a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE ? 1 : a.componentType == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT ? 2 : 4;
    if (at + size > buffer.data.size()) return false;
    if (size == 1) out = *p;
    else if (size == 2) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        out = v;
    } else std::memcpy(&out, p, 4);
    return true;
}

Mat4 node_matrix(const tinygltf::Node& node) {
    if (node.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    Mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

bool add_primitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat4& transform, MeshData& out,
                   std::string& error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return true;  // points and lines are not drawn
    auto pos_it = prim.attributes.find("POSITION");
    if (pos_it == prim.attributes.end()) return true;
    const tinygltf::Accessor& pos = model.accessors[static_cast<size_t>(pos_it->second)];
    const tinygltf::Accessor* nor = nullptr;
    const tinygltf::Accessor* uv = nullptr;
    if (auto it = prim.attributes.find("NORMAL"); it != prim.attributes.end()) nor = &model.accessors[static_cast<size_t>(it->second)];
    if (auto it = prim.attributes.find("TEXCOORD_0"); it != prim.attributes.end()) uv = &model.accessors[static_cast<size_t>(it->second)];
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < pos.count; ++i) {
        MeshVertex v;
        float p[3], n[3] = {0, 1, 0}, t[2] = {0, 0};
        if (!read_floats(model, pos, i, 3, p)) {
            error = "positions are not 32-bit floats inside their buffer";
            return false;
        }
        if (nor) read_floats(model, *nor, i, 3, n);
        if (uv) read_floats(model, *uv, i, 2, t);
        Vec3 wp = Vec3(transform * Vec4(p[0], p[1], p[2], 1.0f));
        Vec3 wn = normal_matrix * Vec3(n[0], n[1], n[2]);
        // glTF is right-handed with +z towards the viewer of the asset; mirroring x
        // keeps its up and front and gives the host's left-handed frame.
        v.position = {-wp.x, wp.y, wp.z};
        v.normal = glm::length(wn) > 0.0f ? glm::normalize(Vec3(-wn.x, wn.y, wn.z)) : Vec3(0, 1, 0);
        v.uv = {t[0], 1.0f - t[1]};  // glTF's first row is the picture's top
        out.vertices.push_back(v);
    }
    std::vector<uint32_t> idx;
    if (prim.indices >= 0) {
        const tinygltf::Accessor& ia = model.accessors[static_cast<size_t>(prim.indices)];
        for (size_t i = 0; i < ia.count; ++i) {
            uint32_t k = 0;
            if (!read_index(model, ia, i, k) || k >= pos.count) {
                error = "an index lies outside its buffer or past the vertices";
                return false;
            }
            idx.push_back(base + k);
        }
    } else {
        for (uint32_t i = 0; i < pos.count; ++i) idx.push_back(base + i);
    }
    // The mirror turned every triangle over: swap two corners to keep the outside out.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) out.indices.insert(out.indices.end(), {idx[i], idx[i + 2], idx[i + 1]});
    return true;
}
}  // namespace

std::optional<MeshData> load_gltf_mesh(const std::string& path, std::string& error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model model;
    std::string err, warn;
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    const bool ok = binary ? loader.LoadBinaryFromFile(&model, &err, &warn, path) : loader.LoadASCIIFromFile(&model, &err, &warn, path);
    if (!ok) {
        error = err.empty() ? "cannot read the file" : err;
        return std::nullopt;
    }
    MeshData mesh;
    std::function<bool(int, const Mat4&)> visit = [&](int index, const Mat4& parent) {
        if (index < 0 || static_cast<size_t>(index) >= model.nodes.size()) return true;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(index)];
        const Mat4 m = parent * node_matrix(node);
        if (node.mesh >= 0 && static_cast<size_t>(node.mesh) < model.meshes.size())
            for (const tinygltf::Primitive& prim : model.meshes[static_cast<size_t>(node.mesh)].primitives)
                if (!add_primitive(model, prim, m, mesh, error)) return false;
        for (int child : node.children)
            if (!visit(child, m)) return false;
        return true;
    };
    if (!model.scenes.empty()) {
        const size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
        for (int root : model.scenes[std::min(scene, model.scenes.size() - 1)].nodes)
            if (!visit(root, Mat4(1.0f))) return std::nullopt;
    } else {
        // A file of meshes without a scene: every mesh where it stands.
        for (const tinygltf::Mesh& m : model.meshes)
            for (const tinygltf::Primitive& prim : m.primitives)
                if (!add_primitive(model, prim, Mat4(1.0f), mesh, error)) return std::nullopt;
    }
    if (mesh.indices.empty()) {
        error = "the file holds no triangles";
        return std::nullopt;
    }
    return mesh;
}

}  // namespace he

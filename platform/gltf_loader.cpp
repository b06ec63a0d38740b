#include "platform/gltf_loader.h"

#include <cstring>
#include <filesystem>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <tiny_gltf.h>

#include "core/content_file.h"

namespace he {

namespace {

// ---- Files: tinygltf reads buffers through these, never by itself ----

struct Folder {
    std::string path;  // empty: no external buffer may be read
};

bool file_exists(const std::string& file, void* user) {
    const auto* folder = static_cast<const Folder*>(user);
    std::error_code ec;
    return !folder->path.empty() && inside_folders(file, {folder->path}) && std::filesystem::is_regular_file(file, ec);
}

std::string expand_path(const std::string& file, void*) { return file; }

bool read_whole_file(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto* folder = static_cast<const Folder*>(user);
    if (folder->path.empty() || !inside_folders(file, {folder->path})) {
        if (err) *err += "buffer '" + file + "' lies outside the glTF file's folder\n";
        return false;
    }
    std::string why;
    auto bytes = read_regular_file(file, FileLimits::kMesh, why);
    if (!bytes) {
        if (err) *err += "buffer '" + file + "': " + why + "\n";
        return false;
    }
    out->assign(bytes->begin(), bytes->end());
    return true;
}

bool write_whole_file(std::string* err, const std::string&, const std::vector<unsigned char>&, void*) {
    if (err) *err += "the mesh loader writes no files\n";
    return false;
}

// Pictures are drawn from the scene's materials, not from the mesh file: skip them unread.
bool skip_image(tinygltf::Image*, const int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

// ---- Accessors: every byte they name must lie inside their view and buffer ----

// An accessor checked against its view and buffer, ready to read.
struct Reader {
    const unsigned char* data = nullptr;
    size_t count = 0;
    size_t stride = 0;
    int component_type = 0;
};

int components_of(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

size_t component_size(int component_type) {
    switch (component_type) {
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return 1;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return 2;
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
        case TINYGLTF_COMPONENT_TYPE_FLOAT: return 4;
        default: return 0;
    }
}

// The accessor numbered `index`, if it exists, lies inside its buffer and has
// `components` components of an allowed type; otherwise nullopt and `error`.
std::optional<Reader> reader_for(const tinygltf::Model& model, int index, int components, bool indices, std::string& error) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
        error = name + " does not exist";
        return std::nullopt;
    }
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    const bool type_ok = indices ? a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && component_size(a.componentType) > 0
                                 : a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    if (!type_ok || components_of(a.type) != components) {
        error = name + (indices ? " is not a list of unsigned whole numbers" : " does not hold " + std::to_string(components) + " floats per element");
        return std::nullopt;
    }
    if (a.sparse.isSparse) {
        error = name + " is sparse, which is not read";
        return std::nullopt;
    }
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
        error = name + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist";
        return std::nullopt;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
        error = "buffer view " + std::to_string(a.bufferView) + " names buffer " + std::to_string(view.buffer) + ", which does not exist";
        return std::nullopt;
    }
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t element = component_size(a.componentType) * static_cast<size_t>(components);
    const size_t stride = view.byteStride == 0 ? element : view.byteStride;
    // Each sum below is checked before it is made, so no offset can wrap.
    const bool view_fits = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
    const bool start_fits = view_fits && a.byteOffset <= view.byteLength;
    const size_t room = start_fits ? view.byteLength - a.byteOffset : 0;
    const bool elements_fit = start_fits && stride >= element && stride <= 252 &&
                              (a.count == 0 || (room >= element && (a.count - 1) <= (room - element) / stride));
    if (!elements_fit) {
        error = name + " reaches past the end of its buffer";
        return std::nullopt;
    }
    return Reader{buffer.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType};
}

void read_floats(const Reader& r, size_t i, int n, float* out) {
    std::memcpy(out, r.data + i * r.stride, sizeof(float) * static_cast<size_t>(n));
}

uint32_t read_index(const Reader& r, size_t i) {
    const unsigned char* p = r.data + i * r.stride;
    if (r.component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE) return *p;
    if (r.component_type == TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT) {
        uint16_t v;
        std::memcpy(&v, p, 2);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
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

std::optional<int> attribute(const tinygltf::Primitive& prim, const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? std::nullopt : std::optional<int>(it->second);
}

bool add_primitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat4& transform, MeshData& out,
                   std::string& error) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return true;  // points and lines are not drawn
    const std::optional<int> pos_index = attribute(prim, "POSITION");
    if (!pos_index) return true;
    auto pos = reader_for(model, *pos_index, 3, false, error);
    if (!pos) return false;
    // Normals and texture coordinates are read for every position, so they must have as many.
    auto companion = [&](const char* name, int components, std::optional<Reader>& out) {
        const std::optional<int> index = attribute(prim, name);
        if (!index) return true;
        out = reader_for(model, *index, components, false, error);
        if (out && out->count < pos->count) error = std::string(name) + " has fewer elements than POSITION";
        return out && out->count >= pos->count;
    };
    std::optional<Reader> nor, uv;
    if (!companion("NORMAL", 3, nor) || !companion("TEXCOORD_0", 2, uv)) return false;
    std::optional<Reader> ind;
    if (prim.indices >= 0) {
        ind = reader_for(model, prim.indices, 1, true, error);
        if (!ind) return false;
    }
    const size_t corners = ind ? ind->count : pos->count;
    if (pos->count > GltfLimits::kVertices - out.vertices.size() || corners > GltfLimits::kIndices - out.indices.size()) {
        error = "the mesh has more than " + std::to_string(GltfLimits::kVertices) + " vertices or " +
                std::to_string(GltfLimits::kIndices) + " corners";
        return false;
    }
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    const auto base = static_cast<uint32_t>(out.vertices.size());
    for (size_t i = 0; i < pos->count; ++i) {
        MeshVertex v;
        float p[3], n[3] = {0, 1, 0}, t[2] = {0, 0};
        read_floats(*pos, i, 3, p);
        if (nor) read_floats(*nor, i, 3, n);
        if (uv) read_floats(*uv, i, 2, t);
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
    idx.reserve(corners);
    for (size_t i = 0; i < corners; ++i) {
        const uint32_t k = ind ? read_index(*ind, i) : static_cast<uint32_t>(i);
        if (k >= pos->count) {
            error = "an index lies past the vertices";
            return false;
        }
        idx.push_back(base + k);
    }
    // The mirror turned every triangle over: swap two corners to keep the outside out.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) out.indices.insert(out.indices.end(), {idx[i], idx[i + 2], idx[i + 1]});
    return true;
}

bool add_mesh(const tinygltf::Model& model, int mesh, const Mat4& transform, MeshData& out, std::string& error) {
    if (mesh < 0) return true;
    if (static_cast<size_t>(mesh) >= model.meshes.size()) {
        error = "mesh " + std::to_string(mesh) + " does not exist";
        return false;
    }
    for (const tinygltf::Primitive& prim : model.meshes[static_cast<size_t>(mesh)].primitives)
        if (!add_primitive(model, prim, transform, out, error)) return false;
    return true;
}

// Walks the scene's node trees without recursion; a node reached twice (a
// cycle, or a child shared by two parents) and trees deeper than the limit
// are refused rather than followed.
bool add_scene(const tinygltf::Model& model, const std::vector<int>& roots, MeshData& out, std::string& error) {
    struct Visit {
        int node;
        Mat4 parent;
        size_t depth;
    };
    std::vector<char> seen(model.nodes.size(), 0);
    std::vector<Visit> todo;
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) todo.push_back({*r, Mat4(1.0f), 1});
    while (!todo.empty()) {
        const Visit v = todo.back();
        todo.pop_back();
        if (v.node < 0 || static_cast<size_t>(v.node) >= model.nodes.size()) {
            error = "node " + std::to_string(v.node) + " does not exist";
            return false;
        }
        if (seen[static_cast<size_t>(v.node)]) {
            error = "node " + std::to_string(v.node) + " is reached twice (a cycle, or a node with two parents)";
            return false;
        }
        if (v.depth > GltfLimits::kDepth) {
            error = "nodes are nested deeper than " + std::to_string(GltfLimits::kDepth);
            return false;
        }
        seen[static_cast<size_t>(v.node)] = 1;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(v.node)];
        const Mat4 m = v.parent * node_matrix(node);
        if (!add_mesh(model, node.mesh, m, out, error)) return false;
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) todo.push_back({*c, m, v.depth + 1});
    }
    return true;
}

}  // namespace

std::optional<MeshData> parse_gltf_mesh(std::string_view bytes, bool binary, const std::string& folder, std::string& error) {
    tinygltf::TinyGLTF loader;
    Folder where{folder};
    loader.SetFsCallbacks({&file_exists, &expand_path, &read_whole_file, &write_whole_file, &where});
    loader.SetImageLoader(&skip_image, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    if (bytes.size() > FileLimits::kMesh) {
        error = "the file is larger than the limit";
        return std::nullopt;
    }
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()), size, folder)
                           : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, folder);
    if (!ok) {
        error = err.empty() ? "cannot read the file" : err;
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return std::nullopt;
    }
    if (model.nodes.size() > GltfLimits::kNodes) {
        error = "the file has more than " + std::to_string(GltfLimits::kNodes) + " nodes";
        return std::nullopt;
    }
    MeshData mesh;
    if (!model.scenes.empty()) {
        const size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
        if (!add_scene(model, model.scenes[std::min(scene, model.scenes.size() - 1)].nodes, mesh, error)) return std::nullopt;
    } else {
        // A file of meshes without a scene: every mesh where it stands.
        for (size_t m = 0; m < model.meshes.size(); ++m)
            if (!add_mesh(model, static_cast<int>(m), Mat4(1.0f), mesh, error)) return std::nullopt;
    }
    if (mesh.indices.empty()) {
        error = "the file holds no triangles";
        return std::nullopt;
    }
    return mesh;
}

std::optional<MeshData> load_gltf_mesh(const std::string& path, std::string& error) {
    auto bytes = read_regular_file(path, FileLimits::kMesh, error);
    if (!bytes) return std::nullopt;
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    std::string folder = std::filesystem::path(path).parent_path().string();
    if (folder.empty()) folder = ".";
    return parse_gltf_mesh(*bytes, binary, folder, error);
}

}  // namespace he

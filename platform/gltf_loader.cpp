/*
 * Turns glTF bytes into one MeshData. load_gltf_mesh() reads the file and passes its bytes and
 * folder to parse_gltf_mesh(), which lets tinygltf build a model through the file callbacks here.
 * add_scene() then walks the nodes and sends their meshes through add_mesh() to add_primitive(),
 * which has reader_for() check an accessor before elements are copied out of it. Vertices and
 * indices gather in one shared MeshData, so the size limits count across nodes, and a failure at
 * any step gives up the whole mesh.
 */
#include "platform/gltf_loader.h"

#include <cstring>
#include <filesystem>
#include <optional>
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

// An empty folder answers no before the disk is touched. The error_code overload makes a failed
// lookup come out as false instead of an exception.
bool file_exists(const std::string& file, void* user) {
    const auto* folder = static_cast<const Folder*>(user);
    std::error_code ec;
    return !folder->path.empty() && inside_folders(file, {folder->path}) && std::filesystem::is_regular_file(file, ec);
}

// Hands the name back as it came, so home or environment shorthand in a uri is not expanded.
std::string expand_path(const std::string& file, void*) { return file; }

// Makes the folder test itself, so it holds even when file_exists() was not asked first. Messages
// are appended to err, which parse_gltf_mesh() returns when the load fails.
bool read_whole_file(std::vector<unsigned char>* out, std::string* err, const std::string& file, void* user) {
    const auto* folder = static_cast<const Folder*>(user);
    if (folder->path.empty() || !inside_folders(file, {folder->path})) {
        if (err) *err += "buffer '" + file + "' lies outside the glTF file's folder\n";
        return false;
    }
    auto bytes = read_regular_file(file, FileLimits::kMesh);
    if (!bytes) {
        if (err) *err += "buffer '" + file + "': " + bytes.error() + "\n";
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
    // True tells tinygltf the picture was handled; false would fail the load of a mesh that merely
    // has textures.
    return true;
}

// ---- Accessors: every byte they name must lie inside their view and buffer ----

// An accessor checked against its view and buffer, ready to read.
struct Reader {
    // Points into the model's own buffer, so a Reader must not outlive the model.
    const unsigned char* data = nullptr;
    size_t count = 0;
    // Bytes from the start of one element to the start of the next.
    size_t stride = 0;
    int component_type = 0;
};

// Matrices and unknown types give 0, which matches no component count asked for here, so
// reader_for() refuses them.
int components_of(int type) {
    switch (type) {
        case TINYGLTF_TYPE_SCALAR: return 1;
        case TINYGLTF_TYPE_VEC2: return 2;
        case TINYGLTF_TYPE_VEC3: return 3;
        case TINYGLTF_TYPE_VEC4: return 4;
        default: return 0;
    }
}

// Signed and unknown types give 0, which reader_for() takes as not allowed.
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
// `components` components of an allowed type; otherwise why not.
Result<Reader> reader_for(const tinygltf::Model& model, int index, int components, bool indices) {
    const std::string name = "accessor " + std::to_string(index);
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) return failure(name + " does not exist");
    const tinygltf::Accessor& a = model.accessors[static_cast<size_t>(index)];
    // Indices may be unsigned bytes, shorts or ints. Attributes must be floats, so texture
    // coordinates packed as normalized integers are refused.
    const bool type_ok = indices ? a.componentType != TINYGLTF_COMPONENT_TYPE_FLOAT && component_size(a.componentType) > 0
                                 : a.componentType == TINYGLTF_COMPONENT_TYPE_FLOAT;
    if (!type_ok || components_of(a.type) != components) {
        return failure(name + (indices ? " is not a list of unsigned whole numbers"
                                       : " does not hold " + std::to_string(components) + " floats per element"));
    }
    // A sparse accessor keeps replacement values outside its buffer view, so reading the view
    // alone would give wrong elements.
    if (a.sparse.isSparse) return failure(name + " is sparse, which is not read");
    if (a.bufferView < 0 || static_cast<size_t>(a.bufferView) >= model.bufferViews.size()) {
        return failure(name + " names buffer view " + std::to_string(a.bufferView) + ", which does not exist");
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(a.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
        return failure("buffer view " + std::to_string(a.bufferView) + " names buffer " + std::to_string(view.buffer) + ", which does not exist");
    }
    const std::vector<unsigned char>& buffer = model.buffers[static_cast<size_t>(view.buffer)].data;
    const size_t element = component_size(a.componentType) * static_cast<size_t>(components);
    // A stride of 0 means the elements are tightly packed: three floats take 4 * 3 = 12 bytes.
    const size_t stride = view.byteStride == 0 ? element : view.byteStride;
    // Each sum below is checked before it is made, so no offset can wrap.
    const bool view_fits = view.byteOffset <= buffer.size() && view.byteLength <= buffer.size() - view.byteOffset;
    const bool start_fits = view_fits && a.byteOffset <= view.byteLength;
    const size_t room = start_fits ? view.byteLength - a.byteOffset : 0;
    // The last element needs no padding after it, so count elements take count - 1 strides plus
    // one element. With room 96, stride 32 and element 12, (96 - 12) / 32 = 2, so three elements
    // fit and end at byte 76, while a fourth would end at 108. Testing stride against element
    // first also keeps the divisor above zero, since element is at least 1 here.
    const bool elements_fit = start_fits && stride >= element && stride <= 252 &&
                              (a.count == 0 || (room >= element && (a.count - 1) <= (room - element) / stride));
    if (!elements_fit) return failure(name + " reaches past the end of its buffer");
    return Reader{buffer.data() + view.byteOffset + a.byteOffset, a.count, stride, a.componentType};
}

void read_floats(const Reader& r, size_t i, int n, float* out) {
    std::memcpy(out, r.data + i * r.stride, sizeof(float) * static_cast<size_t>(n));
}

// Widens an index to 32 bits. reader_for() lets just three unsigned types through for indices, so
// what is neither byte nor short is a 32-bit int.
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
    // A full matrix wins over separate parts. glTF stores it column by column, as glm does, so the
    // numbers copy straight across.
    if (node.matrix.size() == 16) {
        Mat4 m;
        for (int i = 0; i < 16; ++i) glm::value_ptr(m)[i] = static_cast<float>(node.matrix[static_cast<size_t>(i)]);
        return m;
    }
    // Built as translation * rotation * scale, so a point is scaled first and moved last: with
    // scale 2 and a move of 5 along x, x = 1 lands on 7, not 12. A missing part leaves the
    // identity in its place.
    Mat4 m(1.0f);
    if (node.translation.size() == 3)
        m = glm::translate(m, Vec3(node.translation[0], node.translation[1], node.translation[2]));
    // glTF stores a rotation as x, y, z, w, while the constructor takes w first.
    if (node.rotation.size() == 4)
        m *= glm::mat4_cast(Quat(static_cast<float>(node.rotation[3]), static_cast<float>(node.rotation[0]),
                                 static_cast<float>(node.rotation[1]), static_cast<float>(node.rotation[2])));
    if (node.scale.size() == 3) m = glm::scale(m, Vec3(node.scale[0], node.scale[1], node.scale[2]));
    return m;
}

// Tells an absent attribute from one with a bad number: absent gives nullopt, while a negative
// number is passed on for reader_for() to refuse.
std::optional<int> attribute(const tinygltf::Primitive& prim, const char* name) {
    auto it = prim.attributes.find(name);
    return it == prim.attributes.end() ? std::nullopt : std::optional<int>(it->second);
}

// Appends one primitive to out with the transform baked into its vertices. A bad index is found
// after the vertices have been added, so out is not usable after a failure.
Result<void> add_primitive(const tinygltf::Model& model, const tinygltf::Primitive& prim, const Mat4& transform, MeshData& out) {
    if (prim.mode != TINYGLTF_MODE_TRIANGLES) return {};  // points and lines are not drawn
    const std::optional<int> pos_index = attribute(prim, "POSITION");
    // Without positions there is nothing to place, so the primitive is skipped without an error.
    if (!pos_index) return {};
    const Result<Reader> pos = reader_for(model, *pos_index, 3, false);
    if (!pos) return pos.problem();
    // Normals and texture coordinates are read for every position, so they must have as many.
    auto companion = [&](const char* name, int components, std::optional<Reader>& out) -> Result<void> {
        const std::optional<int> index = attribute(prim, name);
        // A missing attribute is no error: the reader stays empty and the defaults in the vertex
        // loop are used.
        if (!index) return {};
        Result<Reader> read = reader_for(model, *index, components, false);
        if (!read) return read.problem();
        if (read->count < pos->count) return failure(std::string(name) + " has fewer elements than POSITION");
        out = *read;
        return {};
    };
    std::optional<Reader> nor, uv;
    if (auto normals = companion("NORMAL", 3, nor); !normals) return normals;
    if (auto uvs = companion("TEXCOORD_0", 2, uv); !uvs) return uvs;
    std::optional<Reader> ind;
    // tinygltf leaves -1 when there is no index list; the vertices are then taken in order, three
    // to a triangle.
    if (prim.indices >= 0) {
        Result<Reader> read = reader_for(model, prim.indices, 1, true);
        if (!read) return read.problem();
        ind = *read;
    }
    const size_t corners = ind ? ind->count : pos->count;
    // Subtracting from the limit avoids a sum that could overflow. The subtraction cannot wrap,
    // because earlier primitives passed this same test before they were added.
    if (pos->count > GltfLimits::kVertices - out.vertices.size() || corners > GltfLimits::kIndices - out.indices.size()) {
        return failure("the mesh has more than " + std::to_string(GltfLimits::kVertices) + " vertices or " +
                       std::to_string(GltfLimits::kIndices) + " corners");
    }
    // The inverse transpose keeps normals square to the surface under uneven scale. With x
    // doubled, the surface direction (1, -1, 0) becomes (2, -1, 0) and the normal (1, 1, 0)
    // becomes (0.5, 1, 0), still perpendicular; the plain matrix would give (2, 1, 0), which is
    // not.
    const glm::mat3 normal_matrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    // Indices in the file count from 0 within their own primitive, so they are shifted past the
    // vertices already in out: after 24 vertices, index 5 becomes 29.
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
        // A length of zero or NaN fails the test, so such a normal points straight up instead of
        // being divided by zero.
        v.normal = glm::length(wn) > 0.0f ? glm::normalize(Vec3(-wn.x, wn.y, wn.z)) : Vec3(0, 1, 0);
        v.uv = {t[0], 1.0f - t[1]};  // glTF's first row is the picture's top
        out.vertices.push_back(v);
    }
    // The corners are gathered first, then copied out in threes. A leftover is dropped, so 7
    // corners make two triangles, and corners 0, 1, 2 go out as 0, 2, 1.
    std::vector<uint32_t> idx;
    idx.reserve(corners);
    for (size_t i = 0; i < corners; ++i) {
        const uint32_t k = ind ? read_index(*ind, i) : static_cast<uint32_t>(i);
        // Compared before base is added, so an index cannot reach another primitive's vertices.
        // Without an index list k stays below the count by itself.
        if (k >= pos->count) return failure("an index lies past the vertices");
        idx.push_back(base + k);
    }
    // The mirror turned every triangle over: swap two corners to keep the outside out.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) out.indices.insert(out.indices.end(), {idx[i], idx[i + 2], idx[i + 1]});
    return {};
}

Result<void> add_mesh(const tinygltf::Model& model, int mesh, const Mat4& transform, MeshData& out) {
    // A negative number marks a node without a mesh, such as a plain parent or a camera.
    if (mesh < 0) return {};
    if (static_cast<size_t>(mesh) >= model.meshes.size()) {
        return failure("mesh " + std::to_string(mesh) + " does not exist");
    }
    for (const tinygltf::Primitive& prim : model.meshes[static_cast<size_t>(mesh)].primitives)
        if (auto added = add_primitive(model, prim, transform, out); !added) return added;
    return {};
}

// Walks the scene's node trees without recursion; a node reached twice (a
// cycle, or a child shared by two parents) and trees deeper than the limit
// are refused rather than followed.
Result<void> add_scene(const tinygltf::Model& model, const std::vector<int>& roots, MeshData& out) {
    // A node still to be visited, with the combined transform of the nodes above it. Roots have
    // depth 1.
    struct Visit {
        int node;
        Mat4 parent;
        size_t depth;
    };
    // Shared by all the roots. A node is expanded at most once, so the walk ends even if the
    // file's graph has a cycle.
    std::vector<char> seen(model.nodes.size(), 0);
    std::vector<Visit> todo;
    // Pushed backwards because the stack pops the last one first: roots 4 and 7 are pushed as 7, 4
    // and visited as 4, 7. Children are pushed the same way.
    for (auto r = roots.rbegin(); r != roots.rend(); ++r) todo.push_back({*r, Mat4(1.0f), 1});
    while (!todo.empty()) {
        const Visit v = todo.back();
        todo.pop_back();
        // Node numbers come straight from the file; testing them here covers roots and children
        // alike, before they index seen or nodes.
        if (v.node < 0 || static_cast<size_t>(v.node) >= model.nodes.size()) {
            return failure("node " + std::to_string(v.node) + " does not exist");
        }
        if (seen[static_cast<size_t>(v.node)]) {
            return failure("node " + std::to_string(v.node) + " is reached twice (a cycle, or a node with two parents)");
        }
        // With roots at 1, a node at depth 64 is accepted and one at 65 refused.
        if (v.depth > GltfLimits::kDepth) {
            return failure("nodes are nested deeper than " + std::to_string(GltfLimits::kDepth));
        }
        seen[static_cast<size_t>(v.node)] = 1;
        const tinygltf::Node& node = model.nodes[static_cast<size_t>(v.node)];
        // The parent stands on the left, so a vertex goes through the node's own transform first.
        const Mat4 m = v.parent * node_matrix(node);
        if (auto added = add_mesh(model, node.mesh, m, out); !added) return added;
        for (auto c = node.children.rbegin(); c != node.children.rend(); ++c) todo.push_back({*c, m, v.depth + 1});
    }
    return {};
}

}  // namespace

Result<MeshData> parse_gltf_mesh(std::string_view bytes, bool binary, const std::string& folder) {
    tinygltf::TinyGLTF loader;
    Folder where{folder};
    // tinygltf keeps the address of where and hands it to the callbacks as user, so where must
    // live until loading is done.
    loader.SetFsCallbacks({&file_exists, &expand_path, &read_whole_file, &write_whole_file, &where});
    loader.SetImageLoader(&skip_image, nullptr);
    tinygltf::Model model;
    std::string err, warn;
    // Tested before the size is narrowed to the unsigned int that tinygltf takes.
    if (bytes.size() > FileLimits::kMesh) return failure("the file is larger than the limit");
    const auto size = static_cast<unsigned int>(bytes.size());
    const bool ok = binary ? loader.LoadBinaryFromMemory(&model, &err, &warn, reinterpret_cast<const unsigned char*>(bytes.data()), size, folder)
                           : loader.LoadASCIIFromString(&model, &err, &warn, bytes.data(), size, folder);
    if (!ok) {
        std::string error = err.empty() ? "cannot read the file" : err;
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return failure(std::move(error));
    }
    if (model.nodes.size() > GltfLimits::kNodes) {
        return failure("the file has more than " + std::to_string(GltfLimits::kNodes) + " nodes");
    }
    MeshData mesh;
    if (!model.scenes.empty()) {
        // With no default scene named, the first is used; a number past the end is clamped to the
        // last, so 5 in a file of two scenes picks scene 1.
        const size_t scene = model.defaultScene >= 0 ? static_cast<size_t>(model.defaultScene) : 0;
        if (auto added = add_scene(model, model.scenes[std::min(scene, model.scenes.size() - 1)].nodes, mesh); !added)
            return added.problem();
    } else {
        // A file of meshes without a scene: every mesh where it stands.
        for (size_t m = 0; m < model.meshes.size(); ++m)
            if (auto added = add_mesh(model, static_cast<int>(m), Mat4(1.0f), mesh); !added) return added.problem();
    }
    // Points, lines and primitives without positions are skipped silently, so a file of nothing
    // else ends here as an error instead of an empty mesh.
    if (mesh.indices.empty()) return failure("the file holds no triangles");
    return mesh;
}

Result<MeshData> load_gltf_mesh(const std::string& path) {
    auto bytes = read_regular_file(path, FileLimits::kMesh);
    if (!bytes) return bytes.problem();
    // The match is exact and case-sensitive; other names are parsed as text glTF.
    const bool binary = path.size() >= 4 && path.compare(path.size() - 4, 4, ".glb") == 0;
    std::string folder = std::filesystem::path(path).parent_path().string();
    // A bare file name has no parent folder, and an empty folder would bar external buffers, so
    // the current directory is named outright.
    if (folder.empty()) folder = ".";
    return parse_gltf_mesh(*bytes, binary, folder);
}

}  // namespace he

#pragma once
// Triangle meshes from glTF 2.0 files (.gltf with its buffers, or .glb)
// through tinygltf: every triangle primitive of the default scene, placed by
// its node's transform and turned into the host's left-handed frame.
//
// tinygltf trusts the file, so everything it hands back is checked before use:
// every accessor, buffer view and buffer number, every byte range against its
// buffer, the node graph for cycles, shared nodes and depth, and the sizes
// below. Buffers are read only from regular files inside the glTF's own folder.

#include <cstddef>
#include <string>
#include <string_view>

#include "core/result.h"
#include "platform/mesh_data.h"

namespace he {

// Bounds of one glTF file (docs/limits.md).
struct GltfLimits {
    static constexpr size_t kNodes = 65536;       // nodes in the file
    static constexpr size_t kDepth = 64;          // nodes nested under a root
    static constexpr size_t kVertices = 1 << 22;  // vertices of the whole mesh, over every node
    static constexpr size_t kIndices = 3 << 22;   // corner indices of the whole mesh
};

// The file's triangles as one mesh, or why it cannot be read.
Result<MeshData> load_gltf_mesh(const std::string& path);

// The same from the bytes of a file: `binary` for .glb; buffers named by
// relative uri are read from `folder` (never outside it), none when it is empty.
Result<MeshData> parse_gltf_mesh(std::string_view bytes, bool binary, const std::string& folder);

}  // namespace he

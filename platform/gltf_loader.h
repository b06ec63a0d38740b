#pragma once
// Triangle meshes from glTF 2.0 files (.gltf with its buffers, or .glb)
// through tinygltf: every triangle primitive of the default scene, placed by
// its node's transform and turned into the host's left-handed frame.

#include <optional>
#include <string>

#include "platform/mesh_data.h"

namespace he {

// The file's triangles as one mesh; nothing with the reason in `error` when it cannot be read.
std::optional<MeshData> load_gltf_mesh(const std::string& path, std::string& error);

}  // namespace he

#pragma once
// A glTF file with one triangle, for tests of the loader and of the renderer.

#include <cstdint>
#include <string>

namespace he::testing {

// A glTF file with one triangle in a node moved 2 m up, its buffer embedded as base64.
inline std::string triangle_gltf() {
    // Three positions (x, y, z floats) then three u16 indices and padding.
    const float pos[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    const uint16_t idx[4] = {0, 1, 2, 0};
    std::string bytes(reinterpret_cast<const char*>(pos), sizeof pos);
    bytes.append(reinterpret_cast<const char*>(idx), sizeof idx);
    static const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string b64;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t n = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size()) n |= static_cast<uint8_t>(bytes[i + 2]);
        b64 += table[(n >> 18) & 63];
        b64 += table[(n >> 12) & 63];
        b64 += i + 1 < bytes.size() ? table[(n >> 6) & 63] : '=';
        b64 += i + 2 < bytes.size() ? table[n & 63] : '=';
    }
    return R"({"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": [0]}],
      "nodes": [{"mesh": 0, "translation": [0, 2, 0]}],
      "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1}]}],
      "buffers": [{"byteLength": 44, "uri": "data:application/octet-stream;base64,)" + b64 + R"("}],
      "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
      "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0], "max": [1, 1, 1]},
                    {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}]})";
}

}  // namespace he::testing

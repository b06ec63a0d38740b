// The built-in shapes and glTF files as triangle meshes.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/gltf_loader.h"
#include "platform/mesh_data.h"
#include "support/temp_dir.h"
#include "triangle_gltf.h"

namespace he {
namespace {

// The extent of a mesh along each axis.
Vec3 extent(const MeshData& m) {
    Vec3 lo(1e9f), hi(-1e9f);
    for (const MeshVertex& v : m.vertices) {
        lo = glm::min(lo, v.position);
        hi = glm::max(hi, v.position);
    }
    return hi - lo;
}

TEST(MeshDataTest, BuiltInShapesHaveTheirSizesAndUnitNormals) {
    struct Case {
        const char* name;
        MeshData mesh;
        Vec3 size;
    };
    const Case cases[] = {{"box", make_box(), {1, 1, 1}},        {"plane", make_plane(), {10, 0, 10}},
                          {"quad", make_quad(), {1, 1, 0}},       {"sphere", make_sphere(), {1, 1, 1}},
                          {"capsule", make_capsule(), {1, 2, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vec3 e = extent(c.mesh);
        EXPECT_NEAR(e.x, c.size.x, 1e-3f);
        EXPECT_NEAR(e.y, c.size.y, 1e-3f);
        EXPECT_NEAR(e.z, c.size.z, 1e-3f);
        ASSERT_EQ(c.mesh.indices.size() % 3, 0u);
        for (uint32_t i : c.mesh.indices) ASSERT_LT(i, c.mesh.vertices.size());
        for (const MeshVertex& v : c.mesh.vertices) ASSERT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    // Normals of round shapes point away from the centre.
    for (const MeshVertex& v : make_sphere().vertices) ASSERT_GT(glm::dot(v.normal, v.position), 0.0f);
}

TEST(MeshDataTest, GltfTrianglesArePlacedByTheirNodeAndMirroredIntoTheHostsFrame) {
    const std::string file = testing::unique_temp_dir() + "triangle.gltf";
    std::ofstream(file) << testing::triangle_gltf();
    auto mesh = load_gltf_mesh(file);
    ASSERT_TRUE(mesh) << mesh.error();
    ASSERT_EQ(mesh->vertices.size(), 3u);
    ASSERT_EQ(mesh->indices.size(), 3u);
    // glTF's +x is the host's -x; the node lifted everything 2 m.
    EXPECT_EQ(mesh->vertices[0].position, Vec3(-1, 2, 0));
    EXPECT_EQ(mesh->vertices[1].position, Vec3(0, 3, 0));
    EXPECT_EQ(mesh->vertices[2].position, Vec3(0, 2, 1));
    // The mirror reverses the winding, so the triangle's corners are swapped back.
    EXPECT_EQ(mesh->indices, (std::vector<uint32_t>{0, 2, 1}));
}

TEST(MeshDataTest, UnreadableGltfSaysWhy) {
    const std::string dir = testing::unique_temp_dir();
    std::ofstream(dir + "broken.gltf") << "{ not json";
    for (const char* name : {"broken.gltf", "absent.glb"}) {
        const Result<MeshData> mesh = load_gltf_mesh(dir + name);
        EXPECT_FALSE(mesh) << name;
        EXPECT_FALSE(mesh.error().empty()) << name;
    }
}

}  // namespace
}  // namespace he

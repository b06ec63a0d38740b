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

// A mesh made of `m`'s triangles with every corner's place carried by `f`.
template <class F>
MeshData moved(MeshData m, F f) {
    for (MeshVertex& v : m.vertices) v.position = f(v.position);
    return m;
}

TEST(MeshDataTest, ClosedMeshesAreToldFromOpenOnesAndTheWayTheirFacesTurn) {
    MeshData no_top = make_box();
    no_top.indices.resize(no_top.indices.size() - 6);
    MeshData turned_over = make_box();
    for (size_t t = 0; t < turned_over.indices.size(); t += 3) std::swap(turned_over.indices[t + 1], turned_over.indices[t + 2]);
    MeshData one_face_wrong = make_box();
    std::swap(one_face_wrong.indices[1], one_face_wrong.indices[2]);
    std::swap(one_face_wrong.indices[4], one_face_wrong.indices[5]);
    MeshData two_boxes = make_box();
    const MeshData second = moved(make_box(), [](Vec3 p) { return p + Vec3(3, 0, 0); });
    for (uint32_t i : second.indices) two_boxes.indices.push_back(i + static_cast<uint32_t>(two_boxes.vertices.size()));
    two_boxes.vertices.insert(two_boxes.vertices.end(), second.vertices.begin(), second.vertices.end());
    MeshData flat_box = moved(make_box(), [](Vec3 p) { return Vec3(p.x, 0, p.z); });
    struct Case {
        const char* name;
        MeshData mesh;
        Solidity expected;
    };
    const Case cases[] = {
        {"box, its faces with their own corners", make_box(), Solidity::FacesOut},
        // Their seams repeat corners, and their poles hold triangles of two corners at one place.
        // They are wound the other way from the box: the way is read from each mesh, not assumed.
        {"sphere", make_sphere(), Solidity::FacesIn},
        {"capsule", make_capsule(), Solidity::FacesIn},
        {"plane", make_plane(), Solidity::Open},
        {"quad", make_quad(), Solidity::Open},
        {"box without its top", no_top, Solidity::Open},
        {"box wound the other way", turned_over, Solidity::FacesIn},
        {"box with one face wound the other way", one_face_wrong, Solidity::Open},
        {"two boxes in one mesh", two_boxes, Solidity::FacesOut},
        {"box squashed flat", flat_box, Solidity::Open},
        {"no triangles", MeshData{}, Solidity::Open},
    };
    for (const Case& c : cases) EXPECT_EQ(c.mesh.solidity(), c.expected) << c.name;
    // The game's furniture and letters close, however their files wind them; the stairs are open beneath.
    for (const char* model : {"models/bed.gltf", "models/door_frame.gltf", "letters/letter_4f.gltf", "models/stairs.gltf"}) {
        auto mesh = load_gltf_mesh(std::string(HE_CONTENT_DIR) + "/" + model);
        ASSERT_TRUE(mesh) << mesh.error();
        EXPECT_EQ(mesh->solidity() == Solidity::Open, std::string(model) == "models/stairs.gltf") << model;
    }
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

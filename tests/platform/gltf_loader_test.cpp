// Damaged glTF files: each is refused with the reason, never read past its
// buffers, never followed round a cycle, never asked to read a folder.

#include "platform/gltf_loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "support/temp_dir.h"

namespace he {
namespace {

using ::testing::HasSubstr;

std::string fixture(const std::string& name) { return std::string(HE_TEST_DATA) + "/platform/fixtures/gltf/" + name; }

TEST(GltfLoader, DamagedFilesAreRefusedWithTheReason) {
    struct Case {
        const char* file;
        const char* reason;
    };
    for (const Case& c : {Case{"accessor_missing.gltf", "accessor 7 does not exist"},
                          Case{"index_accessor_missing.gltf", "out of bounds"},  // tinygltf notices this one itself
                          Case{"view_missing.gltf", "buffer view 9, which does not exist"},
                          Case{"buffer_missing.gltf", "buffer 3, which does not exist"},
                          Case{"offset_wraps.gltf", "reaches past the end of its buffer"},
                          Case{"count_wraps.gltf", "reaches past the end of its buffer"},
                          Case{"view_past_buffer.gltf", ""},
                          Case{"positions_as_scalars.gltf", "does not hold 3 floats per element"},
                          Case{"node_cycle.gltf", "node 0 is reached twice"},
                          Case{"node_shared.gltf", "node 2 is reached twice"},
                          Case{"node_missing.gltf", "node 40 does not exist"},
                          Case{"buffer_uri_dot.gltf", ""},
                          Case{"buffer_uri_escapes.gltf", ""}}) {
        SCOPED_TRACE(c.file);
        const Result<MeshData> mesh = load_gltf_mesh(fixture(c.file));
        EXPECT_FALSE(mesh);
        EXPECT_FALSE(mesh.error().empty());
        EXPECT_THAT(mesh.error(), HasSubstr(c.reason));
    }
    const Result<MeshData> good = load_gltf_mesh(fixture("good.gltf"));
    EXPECT_TRUE(good) << good.error();
}

TEST(GltfLoader, ADeepChainOfNodesIsRefusedWithoutRecursion) {
    // 20,000 nodes each the child of the one before once overflowed the stack.
    std::string nodes;
    for (int i = 1; i < 20000; ++i) nodes += "{\"children\": [" + std::to_string(i) + "]}, ";
    nodes += "{\"mesh\": 0}";
    std::string text;
    {
        std::ifstream in(fixture("good.gltf"));
        text.assign(std::istreambuf_iterator<char>(in), {});
    }
    const size_t from = text.find("\n \"nodes\": [") + 2;  // the file's own list, not the scene's
    const size_t to = text.find(']', text.find("\"mesh\": 0", from)) + 1;
    ASSERT_GT(from, 1u);
    text.replace(from, to - from, "\"nodes\": [" + nodes + "]");
    const Result<MeshData> mesh = parse_gltf_mesh(text, false, "");
    EXPECT_FALSE(mesh);
    EXPECT_THAT(mesh.error(), HasSubstr("nested deeper than 64"));
}

}  // namespace
}  // namespace he

/*
 * Checks which lights and renderers the RenderWorld lists as objects are switched on, off or
 * destroyed, and how a light's type is read from scene data. The lists hold plain pointers to
 * parts owned by the scene, so they must follow each change at once.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class RenderWorldTest : public testing::HostTest {
protected:
    RenderWorld& world() { return *host.service<RenderWorld>(); }
};

TEST_F(RenderWorldTest, LightsAndRenderersAreListedWhileTheirObjectsAreActive) {
    SceneObject& room = make("Room");
    Light& sun = make("Sun", &room).add_part<Light>();
    MeshRenderer& wall = make("Wall", &room).add_part<MeshRenderer>();
    EXPECT_EQ(world().lights(), (std::vector<Light*>{&sun}));
    EXPECT_EQ(world().renderers(), (std::vector<MeshRenderer*>{&wall}));

    // Only the parent is switched off; the children drop out because activity is inherited.
    room.set_active(false);
    EXPECT_TRUE(world().lights().empty());
    EXPECT_TRUE(world().renderers().empty());
    room.set_active(true);
    EXPECT_EQ(world().lights().size(), 1u);

    wall.enabled = false;  // switched off, but still the back end's to skip
    EXPECT_EQ(world().renderers().size(), 1u);
    scene().destroy(wall.object());
    EXPECT_TRUE(world().renderers().empty());
}

TEST_F(RenderWorldTest, LightTypeIsReadByNameOrNumber) {
    // A minimal reader that records failures, so the codec can run without a scene or files.
    struct NoFiles : FieldReader {
        void fail(const std::string& m) override { failures.push_back(m); }
        int layer_index(const std::string&) const override { return -1; }
        void resolve_later(const std::string&, Binder) override {}
        std::vector<std::string> failures;
    } reader;
    const FieldCodec& codec = codec_for<Light::Type>();
    Light::Type t = Light::Type::Directional;
    codec.read("Spot", &t, reader);
    EXPECT_EQ(t, Light::Type::Spot);
    codec.read(1, &t, reader);
    EXPECT_EQ(t, Light::Type::Point);
    EXPECT_EQ(codec.write(&t), "Point");
    // An unknown name reports one failure and leaves the target at Point, the value read before.
    codec.read("Laser", &t, reader);
    EXPECT_EQ(t, Light::Type::Point);
    EXPECT_EQ(reader.failures.size(), 1u);
}

}  // namespace
}  // namespace he

/*
 * Checks how materials store textures under numeric property ids and how a MeshRenderer moves
 * between a shared material and one of its own. Asking material() makes a private copy the first
 * time and puts it in the renderer's one material slot, which shared_material() also reads;
 * setting a shared material resets that. The last test covers how a mesh name is sorted into a
 * kind of source and when an unknown name is logged.
 */
#include <gtest/gtest.h>

#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "support/host_fixture.h"

namespace he {
namespace {

TEST(MaterialProperty, IdsAreStablePerNameAndDistinctAcrossNames) {
    const int main_tex = Material::property_id("_MainTex");
    const int mix_tex = Material::property_id("_MixTex");
    EXPECT_NE(main_tex, mix_tex);
    EXPECT_EQ(Material::property_id("_MainTex"), main_tex);
    // The name is put together at run time, so the ids must match by the text and not by the
    // address of a literal.
    EXPECT_EQ(Material::property_id(std::string("_Mix") + "Tex"), mix_tex);
    EXPECT_NE(Material::property_id("_maintex"), main_tex);  // names are case-sensitive
    EXPECT_EQ(Material::property_name(main_tex), "_MainTex");
    EXPECT_EQ(Material::property_name(-1), "");
}

TEST(MaterialProperty, TexturesAreKeptByIdAndClearedWithNull) {
    auto m = Material::create("Face");
    auto tex = Texture2D::create(2, 2);
    m->set_texture(Material::property_id("_MainTex"), tex);
    EXPECT_EQ(m->texture("_MainTex"), tex);
    EXPECT_EQ(m->texture("_MixTex"), nullptr);
    // Null takes the entry out instead of storing an empty one, which is why textures() ends up
    // empty.
    m->set_texture("_MainTex", nullptr);
    EXPECT_EQ(m->texture("_MainTex"), nullptr);
    EXPECT_TRUE(m->textures().empty());
}

class Renderer : public testing::HostTest {
protected:
    // Assigns through set_shared_material, so the renderer starts without a material of its own
    // and the first material() call will copy.
    MeshRenderer& renderer_with(std::shared_ptr<Material> m) {
        auto& r = make("Face").add_part<MeshRenderer>();
        r.set_shared_material(std::move(m));
        return r;
    }
};

TEST_F(Renderer, OwnMaterialIsCopiedOnFirstAskAndLeavesTheSharedOneAlone) {
    auto shared = Material::create("Skin");
    auto base = Texture2D::create(4, 4);
    shared->set_texture("_MainTex", base);
    MeshRenderer& a = renderer_with(shared);
    MeshRenderer& b = renderer_with(shared);

    // The call has a side effect: it swaps the copy into a's slot. b was given the same shared
    // material and must keep it.
    auto own = a.material();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->texture("_MainTex"), base);  // the copy starts with the same pictures
    EXPECT_EQ(a.material(), own);               // later asks return the same copy
    EXPECT_EQ(a.shared_material(), own);        // and it is what the renderer draws with
    EXPECT_TRUE(a.has_own_material());

    // Both changes go to the copy. The texture map and the colour of the shared material have to
    // stay as they were, or each object using it would change its look.
    own->set_texture("_MainTex", Texture2D::create(2, 2));
    own->set_color({1, 0, 0, 1});
    EXPECT_EQ(shared->texture("_MainTex"), base);
    EXPECT_EQ(shared->color(), (ColorF{1, 1, 1, 1}));
    EXPECT_EQ(b.shared_material(), shared);
    EXPECT_FALSE(b.has_own_material());
}

TEST_F(Renderer, SettingMaterialsDecidesWhetherTheNextAskCopies) {
    auto first = Material::create("A");
    auto second = Material::create("B");
    MeshRenderer& r = renderer_with(first);

    // A material handed over this way is returned as it is, with no copy made.
    r.set_material(second);  // counted as the renderer's own
    EXPECT_EQ(r.material(), second);

    r.set_shared_material(first);  // back to shared: the next ask copies again
    EXPECT_FALSE(r.has_own_material());
    auto copy = r.material();
    EXPECT_NE(copy, first);
    EXPECT_EQ(r.shared_material(), copy);

    // With no material set, material() gives null and does not make up a default one.
    r.set_shared_material(nullptr);
    EXPECT_EQ(r.material(), nullptr);  // nothing to copy
}

TEST_F(Renderer, TemplateCopyStartsOnTheOriginalsMaterialShared) {
    auto shared = Material::create("Door");
    MeshRenderer& r = renderer_with(shared);
    auto own = r.material();
    // The new renderer points at the very material the first one owned, but does not count as its
    // owner. Its first material() call therefore copies, so that changing one object leaves the
    // other alone.
    SceneObject& copy = scene().instantiate(r.object());
    auto* rc = copy.get_part<MeshRenderer>();
    ASSERT_NE(rc, nullptr);
    EXPECT_EQ(rc->shared_material(), own);
    EXPECT_FALSE(rc->has_own_material());
    EXPECT_NE(rc->material(), own);
}

TEST_F(Renderer, MeshNamesAreShapesOrGltfFilesAndAnythingElseWarnsOnce) {
    const std::pair<const char*, MeshSource> cases[] = {
        {"box", MeshSource::Box},         {"plane", MeshSource::Plane}, {"sphere", MeshSource::Sphere},
        {"capsule", MeshSource::Capsule}, {"quad", MeshSource::Quad},   {"models/door.gltf", MeshSource::Gltf},
        {"models/door.glb", MeshSource::Gltf}, {"cube", MeshSource::Unknown},
    };
    // Shape names must match exactly, so "cube" is unknown although "box" is a shape; glTF files
    // are told by either ending.
    for (auto [name, source] : cases) {
        auto& r = make(name).add_part<MeshRenderer>();
        r.mesh = name;
        EXPECT_EQ(r.mesh_source(), source) << name;
    }
    auto& parent = make("Parent");
    // The parent is off while the child is built, so the renderer first becomes active with its
    // mesh name already set. It is then activated twice, and the log must hold one warning for the
    // whole test.
    parent.set_active(false);
    auto& r = make("Odd", &parent).add_part<MeshRenderer>();
    r.mesh = "cube";
    parent.set_active(true);
    parent.set_active(false);
    parent.set_active(true);
    EXPECT_EQ(host.log().count(LogLevel::Warning), 1u);
    EXPECT_TRUE(host.log().contains(LogLevel::Warning, "'cube'"));
}

}  // namespace
}  // namespace he

// The shipped letter meshes as drawn: spelled letters land where the cursor
// put them, solid where the glyph is filled and open in its holes.

#include <cstdio>

#include "core/render/camera.h"
#include "core/render/light.h"
#include "core/render/mesh_renderer.h"
#include "core/render/render_world.h"
#include "platform/offscreen_fixture.h"
#include "text3d/letter_table.h"
#include "text3d/text_script.h"

namespace he::testing {
namespace {

class LettersDrawn : public OffscreenTest {
protected:
    // The 94 templates with the shipped meshes, the way templates/letters.json lists them.
    SceneObject& letter_templates() {
        SceneObject& list = make("TextList");
        std::shared_ptr<Material> paint = Material::create("Paint");
        paint->set_color({0.9f, 0.1f, 0.05f, 1});
        for (int i = 0; i < letters::kTemplates; ++i) {
            char file[64];
            std::snprintf(file, sizeof file, "letters/letter_%02x.gltf", static_cast<unsigned>(letters::template_character(i)));
            MeshRenderer& r = make(file, &list).add_part<MeshRenderer>();
            r.mesh = file;
            r.set_shared_material(paint);
        }
        list.set_active(false);
        return list;
    }
    Vec2 on_screen(Vec3 world) {
        const Vec3 p = host.service<RenderWorld>()->drawing_camera()->world_to_screen_point(world, host.input().screen_width(),
                                                                                           host.input().screen_height());
        return {p.x, p.y};
    }
    bool painted(Vec3 world) {
        const Vec2 s = on_screen(world);
        const Color8 c = at(s.x, s.y);
        return c.r > 2 * c.g + 20;
    }
};

TEST_F(LettersDrawn, AnOHasItsHoleAndTheILandsOneWideAdvanceLater) {
    SceneObject& eye = make("Eye");
    eye.placement().set_position({0.8f, 0.37f, -4});
    eye.add_part<Camera>().field_of_view = 20;
    make("Lamp").add_part<Light>().intensity = 1.2f;
    SceneObject& cursor = make("Cursor");
    TextScript& text = make("Writer").add_part<TextScript>();
    text.TextList.reset(&letter_templates());
    text.TextAppearingPosRot.reset(&cursor);
    text.GapBetweenCharacters = 0.8f;
    text.EnterTextHere = "OI";
    frames(2);
    draw();
    // Glyph coordinates in em from the font: the O's left stroke, its hole, the I's stem one wide advance on.
    const float front = -0.06f;  // the letters' faces look back at the camera
    EXPECT_TRUE(painted({0.1f, 0.36f, front}));
    EXPECT_TRUE(painted({0.69f, 0.36f, front}));
    EXPECT_FALSE(painted({0.39f, 0.36f, front}));
    EXPECT_TRUE(painted({0.39f, 0.02f, front}));
    const float i_stem = 0.8f * 1.35f + 0.147f;
    EXPECT_TRUE(painted({i_stem, 0.2f, front}));
    EXPECT_TRUE(painted({i_stem, 0.6f, front}));
    EXPECT_FALSE(painted({i_stem + 0.12f, 0.36f, front}));
    EXPECT_FALSE(painted({0.39f, 0.85f, front}));  // above the letters
}

TEST_F(LettersDrawn, EveryShippedLetterMeshLoadsCleanly) {
    make("Eye").add_part<Camera>();
    make("Cursor").placement().set_position({0, 0, 5});
    TextScript& text = make("Writer").add_part<TextScript>();
    text.TextList.reset(&letter_templates());
    text.TextAppearingPosRot.reset(scene().find("Cursor"));
    text.GapBetweenCharacters = 0.6f;
    for (char c = 0x21; c <= 0x7E; ++c) text.EnterTextHere.push_back(c);
    frames(2);
    draw();
    EXPECT_EQ(host.log().count(LogLevel::Warning), 0u);
    EXPECT_EQ(errors(), 0u);
    for (const Ref<SceneObject>& letter : text.sceneobjectInstantiated) {
        ASSERT_TRUE(letter);
        EXPECT_EQ(letter->get_part<MeshRenderer>()->mesh_source(), MeshSource::Gltf);
    }
}

}  // namespace
}  // namespace he::testing

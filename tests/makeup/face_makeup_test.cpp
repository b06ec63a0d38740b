/*
 * Tests how a face picture is composed, from the catalogue's lists and the buttons down to the
 * pixels the renderer shows. The base picture is tinted where the mask marks skin, then makeup
 * layers are laid over it at their corners. A button steps an index and recomposes, while a direct
 * change sets the picture and leaves the index alone. Results are read back through the renderer's
 * material, and the texture's version serves as a count of composes. The last test needs no scene:
 * it compares the layer blend with its single-channel rule.
 */
#include <memory>
#include <vector>

#include "core/render/material.h"
#include "core/render/mesh_renderer.h"
#include "makeup/bg_change_face_ui.h"
#include "makeup/bg_face_makeup.h"
#include "makeup/bg_face_makeup_manager.h"
#include "makeup/makeup_pixels.h"
#include "support/host_fixture.h"

namespace he {
namespace {

using Picture = std::shared_ptr<Texture2D>;

Picture picture(int w, int h, Color8 fill) {
    Picture p = Texture2D::create(w, h);
    p->set_pixels(std::vector<Color8>(static_cast<size_t>(w) * h, fill));
    p->apply();
    return p;
}

// A face with a 64 x 48 base picture and a mask marking every pixel as skin,
// and a catalogue beside it; the lists are filled by each test.
class FaceMakeup : public testing::HostTest {
protected:
    static constexpr int W = 64, H = 48;
    // Opaque, with three different channel values, so a swapped channel or a stray layer pixel
    // shows up in the comparisons.
    static constexpr Color8 kSkin{200, 150, 120, 255};

    // The head stays inactive until the renderer has its born material and the face part is added.
    // The activation at the end therefore finds everything it needs to make the face's own
    // material.
    FaceMakeup() {
        base = picture(W, H, kSkin);
        // Green 1 is the smallest value that counts as skin, so these tests also hold the mask to
        // "not zero" rather than to some higher threshold.
        mask = picture(W, H, Color8{0, 1, 0, 255});
        born = Material::create("Face");
        born->set_texture("_MainTex", base);
        born->set_texture("_MixTex", mask);
        catalogue = &make("Catalogue").add_part<BGFaceMakeupManager>();
        SceneObject& head = make("Head");
        head.set_active(false);
        renderer = &head.add_part<MeshRenderer>();
        renderer->set_shared_material(born);
        face = &head.add_part<BGFaceMakeup>();
        head.set_active(true);
        SceneObject& ui = make("Buttons");
        buttons = &ui.add_part<BGChangeFaceUI>();
        buttons->target.reset(face);
    }

    // Goes through the renderer, not the face, so it gives what is on display: the base picture
    // before the first compose and the composed one after it.
    const std::vector<Color8>& shown() { return renderer->shared_material()->texture("_MainTex")->pixels(); }
    // Rows are W pixels long and y grows upwards, so row 0 is the bottom. There is no range check:
    // x must stay below W and y below H.
    Color8 shown_at(int x, int y) { return shown()[static_cast<size_t>(y) * W + x]; }

    // Shared with the born material, so a test that edits `base` or `mask` edits what the next
    // compose reads.
    Picture base, mask;
    std::shared_ptr<Material> born;
    BGFaceMakeupManager* catalogue = nullptr;
    MeshRenderer* renderer = nullptr;
    BGFaceMakeup* face = nullptr;
    BGChangeFaceUI* buttons = nullptr;
};

TEST_F(FaceMakeup, ActivationGivesTheFaceItsOwnMaterialShowingTheBasePicture) {
    EXPECT_TRUE(renderer->has_own_material());
    EXPECT_NE(renderer->shared_material(), born);
    EXPECT_EQ(renderer->shared_material()->texture("_MainTex"), base);
    // The target for composing already exists at the size of the face, though the base picture is
    // still the one displayed.
    ASSERT_TRUE(face->m_FaceUpdatedTexture);
    EXPECT_EQ(face->m_FaceUpdatedTexture->width(), W);
    EXPECT_EQ(face->m_FaceUpdatedTexture->height(), H);
    EXPECT_TRUE(face->m_FaceUpdatedTexture->has_levels());
    EXPECT_EQ(face->m_CurrentColor, (ColorF{0, 0, 0, 0}));
}

TEST_F(FaceMakeup, NothingSelectedComposesTheBasePictureUnchanged) {
    // Every byte value through the white tint.
    std::vector<Color8> varied(static_cast<size_t>(W) * H);
    // The 3072 pixels make the casts wrap: red runs through 0 to 255 twelve times, green visits
    // every byte because 7 is odd, blue holds each value for three pixels, and alpha counts down.
    for (size_t i = 0; i < varied.size(); ++i)
        varied[i] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i / 3), static_cast<uint8_t>(255 - i)};
    // Changed after activation, so the refresh has to read the base pixels again and not rely on
    // an earlier copy.
    base->set_pixels(varied);
    face->RefreshAll();
    EXPECT_EQ(face->m_CurrentColor, (ColorF{1, 1, 1, 1}));
    ASSERT_EQ(renderer->shared_material()->texture("_MainTex"), face->m_FaceUpdatedTexture);
    EXPECT_EQ(shown(), varied);
    EXPECT_EQ(face->m_FaceUpdatedTexture->version(), 1u);
}

TEST_F(FaceMakeup, TheTintRoundsExactHalvesToEvenAndSkipsUnmarkedPixels) {
    base->set_pixel(0, 0, {255, 100, 3, 255});
    base->set_pixel(1, 0, {255, 100, 3, 255});
    mask->set_pixel(1, 0, {255, 0, 255, 255});  // green 0: not skin, whatever the rest
    // The colour index starts at -1, so the first press selects entry 0, this half tint.
    catalogue->colorList = {ColorF{0.5f, 0.5f, 0.5f, 1}};
    buttons->ChangeColor();
    // 255 * 0.5 = 127.5 becomes 128 and 3 * 0.5 = 1.5 becomes 2, while 100 gives exactly 50. Alpha
    // is multiplied by 1 and stays 255.
    EXPECT_EQ(shown_at(0, 0), (Color8{128, 50, 2, 255}));
    EXPECT_EQ(shown_at(1, 0), (Color8{255, 100, 3, 255}));
    EXPECT_EQ(shown_at(5, 5), (Color8{100, 75, 60, 255}));
}

TEST_F(FaceMakeup, LayerAlphaReplacesLeavesOrBlendsHalfway) {
    Picture layer = picture(3, 1, Color8{0, 0, 0, 0});
    layer->set_pixel(0, 0, {10, 20, 30, 255});
    layer->set_pixel(1, 0, {10, 20, 30, 0});
    layer->set_pixel(2, 0, {0, 0, 0, 128});
    catalogue->lipTextureList = {layer};
    catalogue->lipStartPosition = {4, 4};
    buttons->ChangeLip();
    EXPECT_EQ(shown_at(4, 4), (Color8{10, 20, 30, 255}));
    // The layer's colour is ignored where its alpha is 0.
    EXPECT_EQ(shown_at(5, 4), kSkin);
    // t + (s - t) * 128/255 for each channel, the alpha included: 255 + (128 - 255) * 128/255 = 191.25.
    EXPECT_EQ(shown_at(6, 4), (Color8{100, 75, 60, 191}));
}

TEST_F(FaceMakeup, LayersGoAtTheirCornersWithFractionsDroppedAndLaterOnesCoverEarlier) {
    catalogue->browTextureList = {picture(2, 2, {255, 0, 0, 255})};
    // Dropping the fractions gives corner (10, 20), so the brows cover x 10 to 11 and y 20 to 21.
    // The lips cover 11 to 12 and 21 to 22, which leaves (11, 21) as the one shared pixel.
    catalogue->browStartPosition = {10.7f, 20.2f};
    catalogue->lipTextureList = {picture(2, 2, {0, 0, 255, 255})};
    catalogue->lipStartPosition = {11, 21};
    buttons->ChangeBrow();
    buttons->ChangeLip();
    EXPECT_EQ(shown_at(9, 20), kSkin);
    EXPECT_EQ(shown_at(10, 19), kSkin);
    EXPECT_EQ(shown_at(10, 20), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(shown_at(11, 20), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(shown_at(10, 21), (Color8{255, 0, 0, 255}));
    EXPECT_EQ(shown_at(11, 21), (Color8{0, 0, 255, 255}));  // the lips, laid after the brows
    EXPECT_EQ(shown_at(12, 22), (Color8{0, 0, 255, 255}));
    EXPECT_EQ(shown_at(13, 22), kSkin);
}

TEST_F(FaceMakeup, ALayerPartlyOrWhollyOutsideTheFaceIsClipped) {
    struct Case {
        const char* name;
        Vec2 corner;
        int inside;  // pixels of the 4 x 4 layer that land on the face
    };
    // The counts are columns times rows left on the face: 2 x 4 past the right edge, 4 x 1 past
    // the top, 1 x 2 at the lower left. The far corner does not fit in an int, and C++ leaves such
    // a conversion undefined, so clipping has to cope with it before any cast.
    const Case cases[] = {
        {"past the right edge", {W - 2, 10}, 8},
        {"past the top", {10, H - 1}, 4},
        {"below and left", {-3, -2}, 2},
        {"wholly to the right", {W, 0}, 0},
        {"wholly below", {0, -4}, 0},
        {"far away", {-1e12f, 3e12f}, 0},
    };
    catalogue->cheekMakeupTextureList = {picture(4, 4, {0, 255, 0, 255})};
    face->defaultCheekMakeupIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        catalogue->cheekMakeupStartPosition = c.corner;
        face->RefreshAll();
        int green = 0;
        // Each refresh must start from the base picture again, or green left by the previous case
        // would raise this count.
        for (const Color8& p : shown()) green += p == Color8{0, 255, 0, 255};
        EXPECT_EQ(green, c.inside);
    }
    // Past the right edge nothing wraps onto the start of the next rows.
    catalogue->cheekMakeupStartPosition = {W - 2, 10};
    face->RefreshAll();
    for (int y = 10; y < 14; ++y) {
        EXPECT_EQ(shown_at(0, y), kSkin);
        EXPECT_EQ(shown_at(W - 1, y), (Color8{0, 255, 0, 255}));
    }
}

TEST_F(FaceMakeup, DeactivatingFreesTheComposedPictureAndTheCopyAndRestoresTheBornMaterial) {
    catalogue->colorList = {ColorF{0.5f, 0.5f, 0.5f, 1}};
    buttons->ChangeColor();
    // Holding both pointers keeps the objects in memory after the face lets go, so `destroyed` can
    // still be asked. It also means the new copy made later cannot reuse the old address and pass
    // for the same one.
    Picture composed = face->m_FaceUpdatedTexture;
    std::shared_ptr<Material> copy = renderer->shared_material();
    ASSERT_EQ(copy->texture("_MainTex"), composed);

    face->object().set_active(false);
    EXPECT_TRUE(composed->destroyed());
    EXPECT_TRUE(copy->destroyed());
    EXPECT_FALSE(face->m_FaceUpdatedTexture);
    EXPECT_FALSE(face->m_UpdatedMaterial);
    EXPECT_EQ(renderer->shared_material(), born);
    EXPECT_FALSE(renderer->has_own_material());
    EXPECT_EQ(face->defaultColorIndex, -1);
    EXPECT_EQ(born->texture("_MainTex"), base);  // the born material never saw the composed picture

    face->object().set_active(true);
    EXPECT_TRUE(renderer->has_own_material());
    EXPECT_NE(renderer->shared_material(), copy);
    EXPECT_EQ(renderer->shared_material()->texture("_MainTex"), base);
    ASSERT_TRUE(face->m_FaceUpdatedTexture);
    EXPECT_NE(face->m_FaceUpdatedTexture, composed);
    // The half tint is still in the catalogue. Only the index went back to -1, and that looks up
    // white.
    face->RefreshAll();  // the selection was forgotten: white again
    EXPECT_EQ(shown_at(3, 3), kSkin);
}

TEST_F(FaceMakeup, ButtonsStepThroughTheirListsAndWrapToTheFirst) {
    catalogue->browTextureList = {picture(1, 1, {1, 0, 0, 255}), picture(1, 1, {2, 0, 0, 255}), picture(1, 1, {3, 0, 0, 255})};
    catalogue->eyeballTextureList = {picture(1, 1, {9, 0, 0, 255})};
    // Away from (0, 0), where the brow lands, so the eyeball does not cover the pixel checked
    // below.
    catalogue->eyeballStartPosition = {5, 5};
    std::vector<int> brows, eyes, foreheads;
    for (int i = 0; i < 4; ++i) {
        buttons->ChangeBrow();
        brows.push_back(face->defaultBrowIndex);
        // Each brow's red is its index plus one, so this pixel tells which brow was laid.
        EXPECT_EQ(shown_at(0, 0).r, brows.back() + 1);
        buttons->ChangeEyeball();
        eyes.push_back(face->defaultEyeballIndex);
        buttons->ChangeForehead();
        foreheads.push_back(face->defaultForeheadIndex);
    }
    EXPECT_EQ(brows, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(eyes, (std::vector<int>{0, 0, 0, 0}));
    EXPECT_EQ(foreheads, (std::vector<int>{0, 0, 0, 0}));  // an empty list: index 0, which selects nothing
    EXPECT_EQ(face->m_CurrentForeheadTexture, nullptr);
    // Four rounds of three presses. A press that lands on the same index again still counts,
    // unlike a repeated direct change.
    EXPECT_EQ(face->m_FaceUpdatedTexture->version(), 12u);  // every press recomposed
}

TEST_F(FaceMakeup, WithoutACatalogueButtonsAndRefreshChangeNothing) {
    host.scene()->destroy(catalogue->object());
    frames(1);
    buttons->ChangeColor();
    face->RefreshAll();
    // The press must not even step the index, and version 0 shows that nothing was composed.
    EXPECT_EQ(face->defaultColorIndex, -1);
    EXPECT_EQ(face->m_FaceUpdatedTexture->version(), 0u);
    EXPECT_EQ(renderer->shared_material()->texture("_MainTex"), base);
}

TEST_F(FaceMakeup, DirectChangesRecomposeOnlyOnAChange) {
    Picture lips = picture(1, 1, {0, 0, 0, 255});
    // No lip is selected yet, so null is no change.
    face->ChangeLip(nullptr);
    face->ChangeColor(ColorF{0, 0, 0, 0});  // the current tint before any refresh
    EXPECT_EQ(face->m_FaceUpdatedTexture->version(), 0u);
    face->ChangeLip(lips);
    face->ChangeLip(lips);
    EXPECT_EQ(face->m_FaceUpdatedTexture->version(), 1u);
    // Setting a picture directly bypasses the catalogue, so the index still says nothing is
    // selected.
    EXPECT_EQ(face->defaultLipIndex, -1);
}

TEST_F(FaceMakeup, CatalogueLookupsOutOfRangeGiveWhiteOrNothing) {
    catalogue->colorList = {ColorF{0.1f, 0.2f, 0.3f, 1}};
    catalogue->lipTextureList = {picture(1, 1, {})};
    EXPECT_EQ(catalogue->GetColor(-1), (ColorF{1, 1, 1, 1}));
    // One past the end of a one-entry list. White is the neutral tint, so a bad index leaves the
    // skin as it is.
    EXPECT_EQ(catalogue->GetColor(1), (ColorF{1, 1, 1, 1}));
    EXPECT_EQ(catalogue->GetColor(0), (ColorF{0.1f, 0.2f, 0.3f, 1}));
    EXPECT_EQ(catalogue->GetLipMakeup(1), nullptr);
    EXPECT_EQ(catalogue->GetLipMakeup(-1), nullptr);
    EXPECT_NE(catalogue->GetLipMakeup(0), nullptr);
    // The newest catalogue is the one in use.
    BGFaceMakeupManager& second = make("Second").add_part<BGFaceMakeupManager>();
    EXPECT_EQ(BGFaceMakeupManager::Instance(), &second);
}

TEST_F(FaceMakeup, AFaceWithoutARendererDoesNothing) {
    BGFaceMakeup& bare = make("Bare").add_part<BGFaceMakeup>();
    bare.RefreshAll();
    EXPECT_FALSE(bare.m_FaceUpdatedTexture);
    // Deactivation has to cope with a picture and a material copy that were never made.
    bare.object().set_active(false);
    EXPECT_EQ(errors(), 0u);
}

// The fast blend against the plain float rule: every pair of face and layer
// bytes, in a colour channel and in the alpha channel, under the low alphas,
// every ninth one, both sides of one half, and the solid ones. (The benchmark
// checks a whole composed face as well.)
TEST(MakeupPixels, TheBlendIsBitExactWithTheFloatRuleForEveryBytePair) {
    const int n = 256;
    std::vector<int> alphas{1, 2, 3, 4, 5, 6, 7, 8, 127, 128, 129, 254, 255};
    for (int a = 9; a < 255; a += 9) alphas.push_back(a);
    std::vector<Color8> face(static_cast<size_t>(n) * n), layer(face.size());
    for (int a : alphas) {
        // Laying the layer overwrites the face, so both pictures are filled afresh for each alpha.
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // x is the face's red and y the layer's red, which covers all 65,536 pairs in one
                // picture. The face's alpha is y as well, so the alpha channel blends every face
                // byte towards `a`.
                face[static_cast<size_t>(y) * n + x] = {static_cast<uint8_t>(x), 0, 0, static_cast<uint8_t>(y)};
                layer[static_cast<size_t>(y) * n + x] = {static_cast<uint8_t>(y), 0, 0, static_cast<uint8_t>(a)};
            }
        makeup::lay_layer(face, n, n, {layer, n, n}, 0, 0);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const Color8 got = face[static_cast<size_t>(y) * n + x];
                const auto t = static_cast<uint8_t>(x), s = static_cast<uint8_t>(y), al = static_cast<uint8_t>(a);
                ASSERT_EQ(got.r, makeup::blend_channel(t, s, al)) << "t " << x << " s " << y << " a " << a;
                // Alpha follows the same rule as colour, with the layer's alpha as both the target
                // and the weight. Here `s` stands for the face's alpha, since both were filled
                // from y.
                ASSERT_EQ(got.a, makeup::blend_channel(s, al, al)) << "t " << y << " a " << a;
            }
    }
}

}  // namespace
}  // namespace he

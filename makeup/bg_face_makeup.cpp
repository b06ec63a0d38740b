/*
 * Composes a face picture in memory and shows it through the renderer's own material copy.
 * Activation records the initial material and its pictures and makes the target picture; it does
 * not compose yet. RefreshAll turns the selected indices into a tint and layer pictures, while the
 * direct setters replace one of these, and both routes end in RegenerateMakeupTexture.
 * Deactivation destroys what was made and puts the initial material back.
 */
#include "makeup/bg_face_makeup.h"

#include <algorithm>
#include <cmath>

#include "core/render/mesh_renderer.h"
#include "makeup/bg_face_makeup_manager.h"
#include "makeup/makeup_pixels.h"

namespace he {

namespace {

// A pixel coordinate from a corner setting, its fraction dropped towards
// zero; kept in a range where the conversion is defined.
int to_pixel(float v) {
    // NaN fails the comparison and v > 0 as well, so it becomes -1000000000, a corner so far out
    // that lay_layer finds no overlap. An ordinary -2.7 becomes -2.
    if (!(std::abs(v) < 1.0e9f)) return v > 0 ? 1000000000 : -1000000000;  // NaN too
    return static_cast<int>(v);
}

}  // namespace

int BGFaceMakeup::MainTex() {
    static const int id = Material::property_id("_MainTex");
    return id;
}

int BGFaceMakeup::MixTex() {
    static const int id = Material::property_id("_MixTex");
    return id;
}

void BGFaceMakeup::on_enable() {
    MeshRenderer* renderer = object().get_part<MeshRenderer>();
    if (!renderer) return;
    // Kept so that on_disable can give it back to the renderer.
    m_BornMaterial = renderer->shared_material();
    m_UpdatedMaterial = renderer->material();
    // Treats a destroyed picture like a missing one. Without a base nothing is composed; without a
    // mask no skin is tinted.
    auto plain = [](Picture p) { return p && !p->destroyed() ? p : nullptr; };
    m_FaceBornMainTexture = m_BornMaterial ? plain(m_BornMaterial->texture(MainTex())) : nullptr;
    m_FaceBornMixTexture = m_BornMaterial ? plain(m_BornMaterial->texture(MixTex())) : nullptr;
    // Takes the base's size because the composed array has one pixel for each base pixel and is
    // written whole.
    if (!m_FaceUpdatedTexture && m_FaceBornMainTexture) {
        m_FaceUpdatedTexture = Texture2D::create(m_FaceBornMainTexture->width(), m_FaceBornMainTexture->height(),
                                                 m_FaceBornMainTexture->format(), true);
        m_FaceUpdatedTexture->set_name(object().name() + " (composed)");
    }
}

void BGFaceMakeup::on_disable() {
    if (m_FaceUpdatedTexture) {
        m_FaceUpdatedTexture->destroy();
        m_FaceUpdatedTexture = nullptr;
    }
    // The pointers are cleared after destruction, so a second call finds nothing to destroy. The
    // renderer gets its initial material back, as its copy is gone.
    if (m_UpdatedMaterial) {
        m_UpdatedMaterial->destroy();
        m_UpdatedMaterial = nullptr;
        if (MeshRenderer* renderer = object().get_part<MeshRenderer>()) renderer->set_shared_material(m_BornMaterial);
    }
    // After a new activation the first button press therefore selects entry 0.
    defaultColorIndex = defaultBrowIndex = defaultEyeballIndex = defaultEyeMakeupIndex = -1;
    defaultCheekMakeupIndex = defaultForeheadIndex = defaultLipIndex = -1;
}

void BGFaceMakeup::RefreshAll() {
    const BGFaceMakeupManager* catalogue = BGFaceMakeupManager::Instance();
    if (!catalogue) return;
    // The current values are set directly and not through change(), so seven selections cost one
    // recomposition. An index of -1 gives white, which leaves the skin as it is, or a null
    // picture, whose layer is skipped.
    m_CurrentColor = catalogue->GetColor(defaultColorIndex);
    m_CurrentBrowTexture = catalogue->GetBrow(defaultBrowIndex);
    m_CurrentEyeballTexture = catalogue->GetEyeball(defaultEyeballIndex);
    m_CurrentEyeMakeupTexture = catalogue->GetEyeMakeup(defaultEyeMakeupIndex);
    m_CurrentCheekMakeupTexture = catalogue->GetCheekMakeup(defaultCheekMakeupIndex);
    m_CurrentForeheadTexture = catalogue->GetForeheadMakeup(defaultForeheadIndex);
    m_CurrentLipTexture = catalogue->GetLipMakeup(defaultLipIndex);
    RegenerateMakeupTexture();
}

void BGFaceMakeup::RegenerateMakeupTexture() {
    const BGFaceMakeupManager* catalogue = BGFaceMakeupManager::Instance();
    if (!m_FaceUpdatedTexture || !catalogue || !m_FaceBornMainTexture) return;
    static const std::vector<Color8> no_mask;
    // Starts from the base pixels each time, not from the last result, so tints and layers never
    // pile up over repeated changes.
    std::vector<Color8> makeup = ResetMakeupTextureColor(m_FaceBornMainTexture->pixels(),
                                                         m_FaceBornMixTexture ? m_FaceBornMixTexture->pixels() : no_mask);
    // The order decides what lies on top: where eyeball and eye makeup pixels are both solid, the
    // eye makeup shows.
    ResetMakeupTextureSubpart(catalogue->browStartPosition, m_CurrentBrowTexture, makeup);
    ResetMakeupTextureSubpart(catalogue->eyeballStartPosition, m_CurrentEyeballTexture, makeup);
    ResetMakeupTextureSubpart(catalogue->eyeMakeupStartPosition, m_CurrentEyeMakeupTexture, makeup);
    ResetMakeupTextureSubpart(catalogue->cheekMakeupStartPosition, m_CurrentCheekMakeupTexture, makeup);
    ResetMakeupTextureSubpart(catalogue->foreheadStartPosition, m_CurrentForeheadTexture, makeup);
    ResetMakeupTextureSubpart(catalogue->lipStartPosition, m_CurrentLipTexture, makeup);
    // A base picture destroyed under the face reads empty: nothing to write then.
    if (!m_FaceUpdatedTexture->set_pixels(makeup)) return;
    m_FaceUpdatedTexture->apply(true);
    if (m_UpdatedMaterial) m_UpdatedMaterial->set_texture(MainTex(), m_FaceUpdatedTexture);
}

void BGFaceMakeup::ChangeColor(ColorF color) {
    if (color == m_CurrentColor) return;
    m_CurrentColor = color;
    RegenerateMakeupTexture();
}

// A null target is ignored, so a layer cannot be removed this way; RefreshAll with an index out of
// range does that. Pictures are compared by pointer, so passing the same one again does not
// recompose, even if its pixels have changed.
void BGFaceMakeup::change(Picture& current, const Picture& target) {
    if (!target || target == current) return;
    current = target;
    RegenerateMakeupTexture();
}

// Multiplies each channel by the tint where the mask's green is not zero: a byte of 200 with a
// tint of 0.5 gives 100. Pixels beyond the end of a short mask keep their base colour.
std::vector<Color8> BGFaceMakeup::ResetMakeupTextureColor(const std::vector<Color8>& mainTexturePixels,
                                                          const std::vector<Color8>& mixTexturePixels) const {
    return makeup::tint_skin(mainTexturePixels, mixTexturePixels, m_CurrentColor);
}

// A layer may hang over the edge, since lay_layer clips it. A corner of x = -10.6 becomes -10, and
// the layer's first ten columns are dropped.
void BGFaceMakeup::ResetMakeupTextureSubpart(Vec2 targetPos, const Picture& targetTexture,
                                             std::vector<Color8>& makeupPixels) const {
    if (!targetTexture || !m_FaceUpdatedTexture) return;
    const makeup::PixelView layer{targetTexture->pixels(), targetTexture->width(), targetTexture->height()};
    makeup::lay_layer(makeupPixels, m_FaceUpdatedTexture->width(), m_FaceUpdatedTexture->height(), layer,
                      to_pixel(targetPos.x), to_pixel(targetPos.y));
}

void BGFaceMakeup::describe(ClassBuilder<BGFaceMakeup>& c) {
    c.field("defaultColorIndex", &BGFaceMakeup::defaultColorIndex)
        .field("defaultBrowIndex", &BGFaceMakeup::defaultBrowIndex)
        .field("defaultEyeballIndex", &BGFaceMakeup::defaultEyeballIndex)
        .field("defaultEyeMakeupIndex", &BGFaceMakeup::defaultEyeMakeupIndex)
        .field("defaultCheekMakeupIndex", &BGFaceMakeup::defaultCheekMakeupIndex)
        .field("defaultForeheadIndex", &BGFaceMakeup::defaultForeheadIndex)
        .field("defaultLipIndex", &BGFaceMakeup::defaultLipIndex)
        .field("m_CurrentColor", &BGFaceMakeup::m_CurrentColor);
    c.operation("RefreshAll", &BGFaceMakeup::RefreshAll)
        .operation("RegenerateMakeupTexture", &BGFaceMakeup::RegenerateMakeupTexture);
}

HE_REGISTER_SCRIPT(BGFaceMakeup);

}  // namespace he

#pragma once
// Repaints a face's picture on the CPU: the base picture with the skin
// (where the mask's green is set) tinted, then up to six makeup pictures
// laid over it at the catalogue's corners, onto the face's own copy of its
// material. The composed picture and the material copy are the script's:
// made on activation, destroyed on deactivation.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/render/material.h"
#include "core/render/resource_fields.h"
#include "core/scene_script.h"

namespace he {

class BGFaceMakeup : public SceneScript {
public:
    using Picture = std::shared_ptr<Texture2D>;

    int32_t defaultColorIndex = -1;        // selected skin colour; -1: none (white)
    int32_t defaultBrowIndex = -1;         // selected pictures; -1: none
    int32_t defaultEyeballIndex = -1;
    int32_t defaultEyeMakeupIndex = -1;
    int32_t defaultCheekMakeupIndex = -1;
    int32_t defaultForeheadIndex = -1;
    int32_t defaultLipIndex = -1;

    Picture m_FaceBornMainTexture;               // the base picture, from the initial material
    Picture m_FaceBornMixTexture;                // the skin mask, likewise
    Picture m_FaceUpdatedTexture;                // owned: the composed picture
    std::shared_ptr<Material> m_BornMaterial;    // the renderer's initial, shared material
    std::shared_ptr<Material> m_UpdatedMaterial; // owned: the renderer's own copy
    ColorF m_CurrentColor{0, 0, 0, 0};           // the tint in use
    Picture m_CurrentBrowTexture;                // the layer pictures in use
    Picture m_CurrentEyeballTexture;
    Picture m_CurrentEyeMakeupTexture;
    Picture m_CurrentCheekMakeupTexture;
    Picture m_CurrentForeheadTexture;
    Picture m_CurrentLipTexture;

    // Material properties of the base picture ("_MainTex") and the mask ("_MixTex").
    static int MainTex();
    static int MixTex();

    static void describe(ClassBuilder<BGFaceMakeup>& c);

    // Reads the seven selections from the catalogue and recomposes.
    void RefreshAll();
    // Recomposes from the current tint and pictures.
    void RegenerateMakeupTexture();
    // Set the current tint or one picture directly; a change recomposes.
    // The selections stay, so the next RefreshAll returns to the catalogue's.
    void ChangeColor(ColorF color);
    void ChangeBrow(const Picture& targetTexture) { change(m_CurrentBrowTexture, targetTexture); }
    void ChangeEyeball(const Picture& targetTexture) { change(m_CurrentEyeballTexture, targetTexture); }
    void ChangeEyeMakeup(const Picture& targetTexture) { change(m_CurrentEyeMakeupTexture, targetTexture); }
    void ChangeCheekMakeup(const Picture& targetTexture) { change(m_CurrentCheekMakeupTexture, targetTexture); }
    void ChangeForeheadMakeup(const Picture& targetTexture) { change(m_CurrentForeheadTexture, targetTexture); }
    void ChangeLip(const Picture& targetTexture) { change(m_CurrentLipTexture, targetTexture); }

    // The skin tint of the base: a new array.
    std::vector<Color8> ResetMakeupTextureColor(const std::vector<Color8>& mainTexturePixels,
                                                const std::vector<Color8>& mixTexturePixels) const;
    // Lays one picture into the composed array at `targetPos` (fractions dropped), in place.
    void ResetMakeupTextureSubpart(Vec2 targetPos, const Picture& targetTexture, std::vector<Color8>& makeupPixels) const;

private:
    void on_enable() override;
    void on_disable() override;
    void change(Picture& current, const Picture& target);
};

}  // namespace he

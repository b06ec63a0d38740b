#pragma once
// The scene's catalogue of makeup: skin tints, and for each of six face
// areas a list of pictures with the pixel corner where that area's picture
// goes on the face. The most recently created catalogue is the one in use.

#include <memory>
#include <vector>

#include "core/field_types.h"
#include "core/registry.h"
#include "core/render/resource_fields.h"
#include "core/scene_script.h"

namespace he {

class BGFaceMakeupManager : public SceneScript {
public:
    using Picture = std::shared_ptr<Texture2D>;

    std::vector<ColorF> colorList;               // skin tints
    Vec2 browStartPosition{0.0f};                // bottom-left corner of a brow picture on the face, pixels
    std::vector<Picture> browTextureList;
    Vec2 eyeballStartPosition{0.0f};
    std::vector<Picture> eyeballTextureList;
    Vec2 eyeMakeupStartPosition{0.0f};
    std::vector<Picture> eyeMakeupTextureList;
    Vec2 cheekMakeupStartPosition{0.0f};
    std::vector<Picture> cheekMakeupTextureList;
    Vec2 foreheadStartPosition{0.0f};
    std::vector<Picture> foreheadTextureList;
    Vec2 lipStartPosition{0.0f};
    std::vector<Picture> lipTextureList;

    static Ref<BGFaceMakeupManager> m_Instance;  // the catalogue in use
    // The catalogue in use, or null when none lives.
    static BGFaceMakeupManager* Instance() { return m_Instance.get_if(); }

    static void describe(ClassBuilder<BGFaceMakeupManager>& c);

    // The entry at `index`; white for a colour, none for a picture, when out of range.
    ColorF GetColor(int index) const;
    Picture GetBrow(int index) const { return pick(browTextureList, index); }
    Picture GetEyeball(int index) const { return pick(eyeballTextureList, index); }
    Picture GetEyeMakeup(int index) const { return pick(eyeMakeupTextureList, index); }
    Picture GetCheekMakeup(int index) const { return pick(cheekMakeupTextureList, index); }
    Picture GetForeheadMakeup(int index) const { return pick(foreheadTextureList, index); }
    Picture GetLipMakeup(int index) const { return pick(lipTextureList, index); }

private:
    void on_create() override;
    static Picture pick(const std::vector<Picture>& list, int index);
};

}  // namespace he

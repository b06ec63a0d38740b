/*
 * Answers lookups by index into the makeup lists and publishes itself as the shared catalogue when
 * created. The index is checked here, so a face can pass its unset -1 and get a neutral entry
 * back.
 */
#include "makeup/bg_face_makeup_manager.h"

namespace he {

Ref<BGFaceMakeupManager> BGFaceMakeupManager::m_Instance;

void BGFaceMakeupManager::on_create() { m_Instance.reset(this); }

// With three tints, 0 to 2 return entries, while -1 and 3 return white, which multiplies the skin
// by one.
ColorF BGFaceMakeupManager::GetColor(int index) const {
    if (index >= 0 && static_cast<size_t>(index) < colorList.size()) return colorList[static_cast<size_t>(index)];
    return ColorF{1, 1, 1, 1};
}

// Shared by the six picture getters. The returned shared_ptr is a copy, so a face holds its
// picture even if the list changes later; null makes the face skip that layer.
BGFaceMakeupManager::Picture BGFaceMakeupManager::pick(const std::vector<Picture>& list, int index) {
    if (index >= 0 && static_cast<size_t>(index) < list.size()) return list[static_cast<size_t>(index)];
    return nullptr;
}

void BGFaceMakeupManager::describe(ClassBuilder<BGFaceMakeupManager>& c) {
    c.field("colorList", &BGFaceMakeupManager::colorList)
        .field("browStartPosition", &BGFaceMakeupManager::browStartPosition)
        .field("browTextureList", &BGFaceMakeupManager::browTextureList)
        .field("eyeballStartPosition", &BGFaceMakeupManager::eyeballStartPosition)
        .field("eyeballTextureList", &BGFaceMakeupManager::eyeballTextureList)
        .field("eyeMakeupStartPosition", &BGFaceMakeupManager::eyeMakeupStartPosition)
        .field("eyeMakeupTextureList", &BGFaceMakeupManager::eyeMakeupTextureList)
        .field("cheekMakeupStartPosition", &BGFaceMakeupManager::cheekMakeupStartPosition)
        .field("cheekMakeupTextureList", &BGFaceMakeupManager::cheekMakeupTextureList)
        .field("foreheadStartPosition", &BGFaceMakeupManager::foreheadStartPosition)
        .field("foreheadTextureList", &BGFaceMakeupManager::foreheadTextureList)
        .field("lipStartPosition", &BGFaceMakeupManager::lipStartPosition)
        .field("lipTextureList", &BGFaceMakeupManager::lipTextureList);
}

HE_REGISTER_SCRIPT(BGFaceMakeupManager);

}  // namespace he

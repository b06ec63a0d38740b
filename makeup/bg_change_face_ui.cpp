/*
 * Seven button handlers share one routine, step, and differ only in the index they move and the
 * catalogue list that bounds it. The new index is stored on the target face, which then reads its
 * selections again and repaints. Nothing is kept here but the target.
 */
#include "makeup/bg_change_face_ui.h"

#include "makeup/bg_face_makeup_manager.h"

namespace he {

namespace {
// The list is a template argument, so every instance has the same plain function type. That lets
// step take the colour list and the picture lists alike, though their elements differ.
template <auto List>
size_t count_of(const BGFaceMakeupManager& m) {
    return (m.*List).size();
}
}  // namespace

void BGChangeFaceUI::step(int32_t BGFaceMakeup::*index, size_t (*count)(const BGFaceMakeupManager&)) {
    const BGFaceMakeupManager* catalogue = BGFaceMakeupManager::Instance();
    BGFaceMakeup* face = target.get_if();
    // Both are checked before the index moves, so a press without a catalogue or a face leaves the
    // selection as it was.
    if (!catalogue || !face) return;
    // Signed: an empty list sends every press to 0, which selects nothing.
    const long long next = static_cast<long long>(face->*index) + 1;
    // With three entries, presses from the initial -1 give 0, 1, 2 and then 0 again. An index left
    // beyond a shorter list also goes back to 0.
    face->*index = next < static_cast<long long>(count(*catalogue)) ? static_cast<int32_t>(next) : 0;
    face->RefreshAll();
}

void BGChangeFaceUI::ChangeColor() { step(&BGFaceMakeup::defaultColorIndex, count_of<&BGFaceMakeupManager::colorList>); }
void BGChangeFaceUI::ChangeBrow() { step(&BGFaceMakeup::defaultBrowIndex, count_of<&BGFaceMakeupManager::browTextureList>); }
void BGChangeFaceUI::ChangeEyeball() {
    step(&BGFaceMakeup::defaultEyeballIndex, count_of<&BGFaceMakeupManager::eyeballTextureList>);
}
void BGChangeFaceUI::ChangeEyeMakeup() {
    step(&BGFaceMakeup::defaultEyeMakeupIndex, count_of<&BGFaceMakeupManager::eyeMakeupTextureList>);
}
void BGChangeFaceUI::ChangeCheekMakeup() {
    step(&BGFaceMakeup::defaultCheekMakeupIndex, count_of<&BGFaceMakeupManager::cheekMakeupTextureList>);
}
void BGChangeFaceUI::ChangeForehead() {
    step(&BGFaceMakeup::defaultForeheadIndex, count_of<&BGFaceMakeupManager::foreheadTextureList>);
}
void BGChangeFaceUI::ChangeLip() { step(&BGFaceMakeup::defaultLipIndex, count_of<&BGFaceMakeupManager::lipTextureList>); }

void BGChangeFaceUI::describe(ClassBuilder<BGChangeFaceUI>& c) {
    c.field("target", &BGChangeFaceUI::target);
    c.operation("ChangeColor", &BGChangeFaceUI::ChangeColor)
        .operation("ChangeBrow", &BGChangeFaceUI::ChangeBrow)
        .operation("ChangeEyeball", &BGChangeFaceUI::ChangeEyeball)
        .operation("ChangeEyeMakeup", &BGChangeFaceUI::ChangeEyeMakeup)
        .operation("ChangeCheekMakeup", &BGChangeFaceUI::ChangeCheekMakeup)
        .operation("ChangeForehead", &BGChangeFaceUI::ChangeForehead)
        .operation("ChangeLip", &BGChangeFaceUI::ChangeLip);
}

HE_REGISTER_SCRIPT(BGChangeFaceUI);

}  // namespace he

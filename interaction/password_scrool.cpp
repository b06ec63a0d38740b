/*
 * Steps a counter on each press and shows the face and light that belong to its old value. Scroll
 * picks the case and show_face applies it, so faces and lights change together.
 */
#include "interaction/password_scrool.h"

#include "core/scene_object.h"

namespace he {

void PasswordScrool::Scroll() {
    const int32_t p = current;
    // Counted first: a missing face below stops the press after the wheel has moved on.
    current = p + 1;
    switch (p) {
        case -1: show_face(nullptr, false); break;
        case 0: show_face(&Local2, false); break;
        case 1:
            show_face(&Main1, true);
            Correctsnd->play();
            break;
        case 2:
            show_face(&Local1, false);
            // Replaces the 3 counted above. Starting from 0, presses show Local2, Main1, Local1,
            // then Main1 again.
            current = 1;
            break;
        // A count of 3 remains when the case above stops at a missing reference; this press shows
        // nothing new and the next one shows Main1.
        case 3: current = 1; break;
        default: break;
    }
}

void PasswordScrool::show_face(const Ref<SceneObject>* face, bool right) {
    for (const Ref<SceneObject>* f : {&Main1, &Local1, &Local2})
        if (f != face) (*f)->set_active(false);
    if (face) (*face)->set_active(true);
    RedLight->set_active(!right);
    GreenLight->set_active(right);
}

void PasswordScrool::describe(ClassBuilder<PasswordScrool>& c) {
    c.field("Main1", &PasswordScrool::Main1)
        .field("Local1", &PasswordScrool::Local1)
        .field("Local2", &PasswordScrool::Local2)
        .field("Correctsnd", &PasswordScrool::Correctsnd)
        .field("RedLight", &PasswordScrool::RedLight)
        .field("GreenLight", &PasswordScrool::GreenLight)
        .field("FristFlooorPuzzleManagement", &PasswordScrool::FristFlooorPuzzleManagement)
        .field("current", &PasswordScrool::current);
    c.operation("Scroll", &PasswordScrool::Scroll);
}
HE_REGISTER_SCRIPT(PasswordScrool);

}  // namespace he

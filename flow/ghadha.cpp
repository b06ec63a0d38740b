#include "flow/ghadha.h"

#include "core/scene_object.h"

namespace he {

void ghadha::ScreenActivateabcdefghijklmnopqrstuvw() { deadUIscreen->set_active(false); }

// The kill camera goes first, as in the enemy's respawn, so two cameras are never on at once.
void ghadha::sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk() {
    AnotherCam->set_active(false);
    MainCam->set_active(true);
}

void ghadha::describe(ClassBuilder<ghadha>& c) {
    c.field("deadUIscreen", &ghadha::deadUIscreen).field("MainCam", &ghadha::MainCam).field("AnotherCam", &ghadha::AnotherCam);
    c.operation("ScreenActivateabcdefghijklmnopqrstuvw", &ghadha::ScreenActivateabcdefghijklmnopqrstuvw)
        .operation("sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk",
                   &ghadha::sahdkskfisdgyfgahdgfhsuygdjhgygudgkdjhgkjdhkjghk);
}

HE_REGISTER_SCRIPT(ghadha);

}  // namespace he

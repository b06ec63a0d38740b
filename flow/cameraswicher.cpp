/*
 * Swaps two camera objects by switching one on and the other off, through two operations the scene
 * calls by name.
 */
#include "flow/cameraswicher.h"

#include "core/scene_object.h"

namespace he {

void cameraswicher::setOtherCam() {
    // On before off, so the swap does not pass through a state with both off.
    CurrentCam->set_active(true);
    ManinCam->set_active(false);
}

void cameraswicher::setMainCam() {
    CurrentCam->set_active(false);
    ManinCam->set_active(true);
}

void cameraswicher::describe(ClassBuilder<cameraswicher>& c) {
    c.field("CurrentCam", &cameraswicher::CurrentCam).field("ManinCam", &cameraswicher::ManinCam);
    c.operation("setOtherCam", &cameraswicher::setOtherCam).operation("setMainCam", &cameraswicher::setMainCam);
}

HE_REGISTER_SCRIPT(cameraswicher);

}  // namespace he

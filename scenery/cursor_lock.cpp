/*
 * Keeps one locked flag, set at the start and flipped by Escape, and drives both pointer settings
 * from it.
 */
#include "scenery/cursor_lock.h"

#include "core/host.h"

namespace he::scenery {

void CursorLock::on_first_frame() { isLocked = true; }

void CursorLock::on_frame() {
    Input& input = host().input();
    if (input.key_down(key::Escape)) isLocked = !isLocked;
    // Applied every frame, so a change to the flag from elsewhere also takes effect.
    input.set_cursor_lock(isLocked ? he::CursorLock::Locked : he::CursorLock::None);
    input.set_cursor_visible(!isLocked);
}

void CursorLock::describe(ClassBuilder<CursorLock>& c) { c.field("isLocked", &CursorLock::isLocked); }

HE_REGISTER_SCRIPT(CursorLock);

}  // namespace he::scenery

#pragma once
// Locks and hides the mouse pointer; Escape frees it and locks it again.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he::scenery {

// In its own namespace: the host's pointer lock mode is he::CursorLock.
class CursorLock : public SceneScript {
public:
    bool isLocked = false;  // set on the first frame

    static void describe(ClassBuilder<CursorLock>& c);

private:
    void on_first_frame() override;
    void on_frame() override;
};

}  // namespace he::scenery

#pragma once
// Switches the view between the main camera and another one on cue.

#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"

namespace he {

class cameraswicher : public SceneScript {
public:
    Ref<SceneObject> CurrentCam;  // the other camera object
    Ref<SceneObject> ManinCam;    // the main camera object

    static void describe(ClassBuilder<cameraswicher>& c);

    // The other camera on, then the main one off.
    void setOtherCam();
    // The other camera off, then the main one on.
    void setMainCam();
};

}  // namespace he

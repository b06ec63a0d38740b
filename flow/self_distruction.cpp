#include "flow/self_distruction.h"

#include "core/scene.h"
#include "core/scene_object.h"

namespace he {

void SelfDistruction::Disable() { Self->set_active(false); }

void SelfDistruction::Enable() { Self->set_active(true); }

// Self may be this script's own object: the scene keeps its memory until the frame ends.
void SelfDistruction::Destory() { Self->scene().destroy(*Self); }

void SelfDistruction::describe(ClassBuilder<SelfDistruction>& c) {
    c.field("Self", &SelfDistruction::Self);
    c.operation("Disable", &SelfDistruction::Disable)
        .operation("Enable", &SelfDistruction::Enable)
        .operation("Destory", &SelfDistruction::Destory);
}

HE_REGISTER_SCRIPT(SelfDistruction);

}  // namespace he

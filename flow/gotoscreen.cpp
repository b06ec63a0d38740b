/*
 * Both routes end in the same load: NextScene directly, Waitswitch through a delayed call to
 * sceneChange.
 */
#include "flow/gotoscreen.h"

#include "core/host.h"

namespace he {

void Gotoscreen::NextScene() { host().load_scene(SceneNumber); }

// SceneNumber is read when the wait ends, not when it starts.
void Gotoscreen::Waitswitch() { delayed_call("sceneChange", kSwitchDelay); }

void Gotoscreen::sceneChange() { host().load_scene(SceneNumber); }

void Gotoscreen::describe(ClassBuilder<Gotoscreen>& c) {
    c.field("SceneNumber", &Gotoscreen::SceneNumber);
    c.operation("NextScene", &Gotoscreen::NextScene)
        .operation("Waitswitch", &Gotoscreen::Waitswitch)
        .operation("sceneChange", &Gotoscreen::sceneChange);
}

HE_REGISTER_SCRIPT(Gotoscreen);

}  // namespace he

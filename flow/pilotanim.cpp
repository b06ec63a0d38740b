/*
 * The first frame schedules chapdate by its registered name, while loadScene waits for the scene
 * to call it.
 */
#include "flow/pilotanim.h"

#include "core/host.h"
#include "core/scene_object.h"

namespace he {

void pilotanim::on_first_frame() { delayed_call("chapdate", kCutTime); }

void pilotanim::chapdate() {
    // Crying goes off before dyeing comes on, so the swap does not show both.
    Crying->set_active(false);
    dyeing->set_active(true);
    panel->set_active(true);
}

void pilotanim::loadScene() { host().load_scene(kMenuScene); }

void pilotanim::describe(ClassBuilder<pilotanim>& c) {
    c.field("Crying", &pilotanim::Crying).field("dyeing", &pilotanim::dyeing).field("panel", &pilotanim::panel);
    c.operation("chapdate", &pilotanim::chapdate).operation("loadScene", &pilotanim::loadScene);
}

HE_REGISTER_SCRIPT(pilotanim);

}  // namespace he

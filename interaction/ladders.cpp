#include "interaction/ladders.h"

#include "core/physics/character_mover.h"
#include "core/scene_object.h"

namespace he {

void ladders::climb() {
    player->placement().set_position(kTop);
    // The fixed point is a capsule's height too low for our player, whose
    // origin is its capsule's middle: it would stand half a leg into the
    // floor. Its mover stands it on the floor under the point.
    if (auto* mover = player->get_part<CharacterMover>()) mover->settle(mover->height() * 0.5f);
    TpSnd->play();
}

void ladders::describe(ClassBuilder<ladders>& c) {
    c.field("player", &ladders::player).field("TpSnd", &ladders::TpSnd);
    c.operation("climb", &ladders::climb);
}
HE_REGISTER_SCRIPT(ladders);

}  // namespace he

#include "interaction/ladders.h"

#include "core/scene_object.h"

namespace he {

void ladders::climb() {
    player->placement().set_position(kTop);
    TpSnd->play();
}

void ladders::describe(ClassBuilder<ladders>& c) {
    c.field("player", &ladders::player).field("TpSnd", &ladders::TpSnd);
    c.operation("climb", &ladders::climb);
}
HE_REGISTER_SCRIPT(ladders);

}  // namespace he

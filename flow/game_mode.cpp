/*
 * Acts through the tap hook alone, so describe lists the two fields and no operation.
 */
#include "flow/game_mode.h"

#include "core/scene_object.h"

namespace he {

void GameMode::on_tap() {
    Modes->set_active(true);
    Esc->set_active(true);
}

void GameMode::describe(ClassBuilder<GameMode>& c) { c.field("Modes", &GameMode::Modes).field("Esc", &GameMode::Esc); }

HE_REGISTER_SCRIPT(GameMode);

}  // namespace he

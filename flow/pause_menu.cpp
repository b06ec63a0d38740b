#include "flow/pause_menu.h"

#include "core/host.h"
#include "core/scene_object.h"

namespace he {

bool pause_menu::GameIsPaused = false;

// The time scale outlives scenes, so a scene entered from a paused one must start time again.
void pause_menu::on_first_frame() {
    UI->set_active(false);
    host().time().set_time_scale(1.0f);
    GameIsPaused = false;
}

void pause_menu::Resume() {
    UI->set_active(false);
    host().time().set_time_scale(1.0f);
    GameIsPaused = false;
}

void pause_menu::Pause() {
    UI->set_active(true);
    host().time().set_time_scale(0.0f);
    GameIsPaused = true;
}

void pause_menu::died_mar_gaya_sala() { GameIsPaused = false; }

void pause_menu::describe(ClassBuilder<pause_menu>& c) {
    c.field("GameIsPaused", &pause_menu::GameIsPaused).field("UI", &pause_menu::UI);
    c.operation("Resume", &pause_menu::Resume)
        .operation("Pause", &pause_menu::Pause)
        .operation("died_mar_gaya_sala", &pause_menu::died_mar_gaya_sala);
}

HE_REGISTER_SCRIPT(pause_menu);

}  // namespace he

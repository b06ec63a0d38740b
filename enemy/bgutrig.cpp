#include "enemy/bgutrig.h"

namespace he {

// Armed at creation rather than on the first frame: physics ticks come before
// first-frame hooks within a frame, so the player may already have set the
// volume off by then, and arming afterwards would let it fire a second time.
void bgutrig::on_create() { AlreadyExperinced = false; }

void bgutrig::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other) || AlreadyExperinced) return;
    Bear->placement().set_position(appear_position());
    Bear->set_active(true);
    delayed_call("VapasJa", 7.0f);
    delayed_call("wallsact", 4.0f);
    AlreadyExperinced = true;
}

void bgutrig::VapasJa() {
    Bear->placement().set_position(mean_position());
    Bear->set_active(false);
}

void bgutrig::wallsact() { wall->set_active(true); }

void bgutrig::describe(ClassBuilder<bgutrig>& c) {
    c.field("Bear", &bgutrig::Bear)
        .field("wall", &bgutrig::wall)
        .field("AlreadyExperinced", &bgutrig::AlreadyExperinced);
    describe_places(c);
    c.operation("VapasJa", &bgutrig::VapasJa).operation("wallsact", &bgutrig::wallsact);
}

HE_REGISTER_SCRIPT(bgutrig);

}  // namespace he

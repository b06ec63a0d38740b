#include "enemy/bgtrig.h"

#include "enemy/enemy_control.h"

namespace he {

void bgtrig::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other)) return;
    // Without the ghost's script there is no kill, and then no teleport either.
    Ref<enemy_control> ghost(TeadyBear->get_part<enemy_control>());
    ghost->AttackPlayerbyBhola();
    delayed_call("mahaSummon", 8.0f);
}

void bgtrig::mahaSummon() {
    Placement& player = PlayerTheTatti->placement();
    player.set_position(kDestination);
    player.turn(axis::up, kTurnDegrees);
}

void bgtrig::describe(ClassBuilder<bgtrig>& c) {
    c.field("TeadyBear", &bgtrig::TeadyBear);
    describe_places(c);
    c.field("PlayerTheTatti", &bgtrig::PlayerTheTatti);
    c.operation("mahaSummon", &bgtrig::mahaSummon);
}

HE_REGISTER_SCRIPT(bgtrig);

}  // namespace he

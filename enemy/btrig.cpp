/*
 * Shows Bear on the player's first entry and later swaps it for Beartwo through disablewall.
 * AlreadyExperinced guards the entry alone: disablewall does not rearm the volume.
 */
#include "enemy/btrig.h"

#include "enemy/enemy_control.h"

namespace he {

// Armed at creation: an entry may come in a physics tick before the first frame.
void btrig::on_create() { AlreadyExperinced = false; }

void btrig::on_trigger_enter(Collider& other) {
    if (!encounter::is_player(other) || AlreadyExperinced) return;
    // Moved before it is activated, so a hidden Bear does not show at its old place.
    Bear->placement().set_position(appear_position());
    Bear->set_active(true);
    AlreadyExperinced = true;
}

void btrig::disablewall() {
    Bear->placement().set_position(mean_position());
    Bear->set_active(false);
    Beartwo->set_active(true);
}

// Moves the player only; the cameras stay as they are, unlike in EnemyBehaviour::respawnPlayer.
void btrig::respawnPlayer() { PlayerTheTatti->placement().set_position(enemy_control::kRespawnPoint); }

void btrig::describe(ClassBuilder<btrig>& c) {
    c.field("Bear", &btrig::Bear)
        .field("Beartwo", &btrig::Beartwo)
        .field("AlreadyExperinced", &btrig::AlreadyExperinced);
    describe_places(c);
    c.field("PlayerTheTatti", &btrig::PlayerTheTatti);
    c.operation("disablewall", &btrig::disablewall).operation("respawnPlayer", &btrig::respawnPlayer);
}

HE_REGISTER_SCRIPT(btrig);

}  // namespace he

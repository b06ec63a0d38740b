/*
 * Runs the chase and the kill for both enemies. Each frame turns the sight ray, the distance and
 * the view angle into two flags, which then drive the agent, the animation, the sound and the
 * attack. A kill queues its later steps by operation name, so those strings must match the names
 * in describe_members. The day lives in the text of CurrentDay, which increaseDay both compares
 * and rewrites.
 */
#include "enemy/enemy_control.h"

#include "core/host.h"
#include "core/physics/physics_world.h"
#include "core/scene_object.h"
#include "enemy/boss.h"

namespace he {

namespace {
constexpr float kAngleTolerance = 1e-4f;  // degrees
}  // namespace

void EnemyBehaviour::on_first_frame() {
    animator.reset(object().get_part<Animator>());
    CurrentAttaction = 0;
}

void EnemyBehaviour::on_frame() {
    // Cast first, because the flags below use playerInVision.
    drawRay();
    const Vec3 own = placement().position();
    const Vec3 player = target->position();
    const float d = glm::length(player - own);
    const float a = angle_between(placement().forward(), player - own);
    // Equality counts as in view; the tolerance keeps a player placed on the
    // edge from falling out by the rounding of the angle's float arithmetic.
    inSight = a <= fov * 0.5f + kAngleTolerance;
    if (inSight) {
        // With the default ranges, a visible player 10 units away is chased but not attacked; at
        // exactly 2 both flags are set.
        AwareOFPlayer = d <= AwakeDistance && playerInVision;
        Playerkillabe = d <= AttacckDistance && playerInVision;
    } else {
        AwareOFPlayer = false;
        Playerkillabe = false;
    }
    if (AwareOFPlayer) {
        enemyAgent->set_destination(target->position());
        animator->set_bool("Walking", true);
        scheduleChaseTimeout();
        // Asked for in every chase frame, but a play rewinds: started only
        // when silent, the chase sound is heard from its start to its end.
        if (!ChasingSnd->is_playing()) ChasingSnd->play();
    } else {
        animator->set_bool("Walking", false);
        ChasingSnd->stop();
    }
    if (Playerkillabe && !alreadyKilled) AttackPlayer();
    if (CurrentAttaction == 8) CurrentAttaction = 0;
}

void EnemyBehaviour::drawRay() {
    const Vec3 own = placement().position();
    if (auto hit = physics(host()).raycast(own, target->position() - own))
        playerInVision = hit->object->compare_tag("Player");
}

void enemy_control::scheduleChaseTimeout() { delayed_call("Gaya", 50.0f); }

// Timeline of a sight kill: the day advances at 1 s, KillUI shows at 4 s, the player and main
// camera return at 5 s, and alreadyKilled clears at 7 s. Until then on_frame starts no second
// attack.
void EnemyBehaviour::AttackPlayer() {
    delayed_call("respawnPlayer", 5.0f);
    KillSound->play();
    delayed_call("dhacakaad", 4.0f);
    delayed_call("increaseDay", 1.0f);
    alreadyKilled = true;
    AnotherCam->set_active(true);
    MainCam->set_active(false);
    delayed_call("AlreadyKilleda", 7.0f);
    deadUI->set_active(true);
    animator->set_bool("AttackingPlayer", true);
}

// Switches no camera and queues no respawn: bgtrig moves the player itself at 8 s, one second
// after alreadyKilled clears.
void EnemyBehaviour::AttackPlayerbyBhola() {
    KillSound2->play();
    delayed_call("dhacakaad", 4.0f);
    delayed_call("phacakaad", 2.0f);
    delayed_call("increaseDay", 1.0f);
    alreadyKilled = true;
    delayed_call("AlreadyKilleda", 7.0f);
    deadUI->set_active(true);
}

void EnemyBehaviour::dhacakaad() { KillUI->set_active(true); }
void EnemyBehaviour::phacakaad() { KillUI->set_active(true); }

// From "1", three calls give "2", "3" and "*_*"; a fourth matches no test and changes nothing.
void EnemyBehaviour::increaseDay() {
    // "3" before "2" before "1", each reading the label afresh: one step per call.
    if (CurrentDay->text() == "3") {
        Caption->set_text("Deadly Ending!!");
        CurrentDay->set_text("*_*");
        WatchAdButton->set_active(true);
    }
    if (CurrentDay->text() == "2") {
        Caption->set_text("The last Day...");
        CurrentDay->set_text("3");
    }
    if (CurrentDay->text() == "1") CurrentDay->set_text("2");
}

void EnemyBehaviour::AlreadyKilleda() { alreadyKilled = false; }

void EnemyBehaviour::respawnPlayer() {
    PlayerTheTatti->placement().set_position(kRespawnPoint);
    AnotherCam->set_active(false);
    MainCam->set_active(true);
}

void EnemyBehaviour::GiveExtraChance() {
    PlayerTheTatti->placement().set_position(kRespawnPoint);
    Caption->set_text("Extra Chance");
    // No test in increaseDay matches this text, so later kills leave the day label alone.
    CurrentDay->set_text("Get way back.....To home");
}

void EnemyBehaviour::Gaya() { Bear->set_active(false); }

HE_REGISTER_SCRIPT(enemy_control);
HE_REGISTER_SCRIPT(boss);

}  // namespace he

#pragma once
// The ghost. Every frame it looks for the player: inside its field of view,
// unobstructed and near, it chases with its navigation agent; within attack
// range it plays the kill sequence, which advances the day counter (the text
// of a label), and puts the player back at the respawn point.

#include "core/animation/animator.h"
#include "core/audio/sound_source.h"
#include "core/field_types.h"
#include "core/navigation/nav_agent.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "core/ui/label.h"

namespace he {

// Everything the ghost and the second enemy share. They are two classes of
// their own, not one derived from the other, so that whoever looks for an
// `enemy_control` (the trap, the advertisement reward) never finds a `boss`.
class EnemyBehaviour : public SceneScript {
public:
    // Where the player is put back after a sight kill and by the extra chance.
    static constexpr Vec3 kRespawnPoint{-32.594f, 1.179232f, -7.465f};

    float fov = 120;                 // full opening angle, degrees
    Ref<Placement> target;           // the player: looked at, measured to, walked to
    bool inSight = false;            // this frame: within the half angle
    float AwakeDistance = 15;        // chase range
    float AttacckDistance = 2;       // kill range
    bool AwareOFPlayer = false;      // this frame: in view, in chase range and in line of sight
    Ref<NavAgent> enemyAgent;
    bool playerInVision = false;     // the last line-of-sight ray that hit something hit the player
    bool Playerkillabe = false;      // this frame: in view, in kill range and in line of sight
    Ref<SoundSource> KillSound;      // the sight kill
    Ref<SoundSource> KillSound2;     // the triggered kill
    Ref<SoundSource> ChasingSnd;
    Ref<SceneObject> KillUI;         // overlay shown late in a kill
    Ref<SceneObject> deadUI;         // overlay shown at the moment of a kill
    Ref<Label> CurrentDay;           // the day counter; starts at "1"
    Ref<Label> Caption;              // the line shown with the day counter
    Ref<SceneObject> MainCam;        // the player's camera
    Ref<SceneObject> AnotherCam;     // the camera that shows the kill
    Ref<SceneObject> PlayerTheTatti; // the player object moved to the respawn point
    bool alreadyKilled = false;      // a kill is in progress (7 s)
    Ref<SceneObject> WatchAdButton;  // offers the rewarded advertisement after the last day
    Ref<SceneObject> Bear;           // what Gaya deactivates

    template <class T>
    static void describe_members(ClassBuilder<T>& c);

    void AttackPlayer();
    void AttackPlayerbyBhola();
    void dhacakaad();
    void phacakaad();
    void increaseDay();
    void AlreadyKilleda();
    void respawnPlayer();
    void GiveExtraChance();
    void Gaya();

protected:
    // A chase frame's timeout: Bear goes 50 s after the latest chase frame.
    virtual void scheduleChaseTimeout() = 0;

private:
    void on_first_frame() override;
    void on_frame() override;
    void drawRay();

    Ref<Animator> animator;        // taken from the own object on the first frame
    int32_t integ = 1;             // kept from the original design; nothing reads it
    int32_t CurrentAttaction = 0;  // nothing increases it; reset when it reaches 8
};

class enemy_control : public EnemyBehaviour {
public:
    static void describe(ClassBuilder<enemy_control>& c) { describe_members(c); }

protected:
    void scheduleChaseTimeout() override;
};

template <class T>
void EnemyBehaviour::describe_members(ClassBuilder<T>& c) {
    c.field("fov", &EnemyBehaviour::fov)
        .field("target", &EnemyBehaviour::target)
        .field("inSight", &EnemyBehaviour::inSight)
        .field("AwakeDistance", &EnemyBehaviour::AwakeDistance)
        .field("AttacckDistance", &EnemyBehaviour::AttacckDistance)
        .field("AwareOFPlayer", &EnemyBehaviour::AwareOFPlayer)
        .field("enemyAgent", &EnemyBehaviour::enemyAgent)
        .field("playerInVision", &EnemyBehaviour::playerInVision)
        .field("Playerkillabe", &EnemyBehaviour::Playerkillabe)
        .field("KillSound", &EnemyBehaviour::KillSound)
        .field("KillSound2", &EnemyBehaviour::KillSound2)
        .field("ChasingSnd", &EnemyBehaviour::ChasingSnd)
        .field("KillUI", &EnemyBehaviour::KillUI)
        .field("deadUI", &EnemyBehaviour::deadUI)
        .field("CurrentDay", &EnemyBehaviour::CurrentDay)
        .field("Caption", &EnemyBehaviour::Caption)
        .field("MainCam", &EnemyBehaviour::MainCam)
        .field("AnotherCam", &EnemyBehaviour::AnotherCam)
        .field("PlayerTheTatti", &EnemyBehaviour::PlayerTheTatti)
        .field("integ", &EnemyBehaviour::integ)
        .field("alreadyKilled", &EnemyBehaviour::alreadyKilled)
        .field("CurrentAttaction", &EnemyBehaviour::CurrentAttaction)
        .field("WatchAdButton", &EnemyBehaviour::WatchAdButton)
        .field("Bear", &EnemyBehaviour::Bear);
    c.operation("drawRay", &EnemyBehaviour::drawRay)
        .operation("AttackPlayer", &EnemyBehaviour::AttackPlayer)
        .operation("AttackPlayerbyBhola", &EnemyBehaviour::AttackPlayerbyBhola)
        .operation("dhacakaad", &EnemyBehaviour::dhacakaad)
        .operation("phacakaad", &EnemyBehaviour::phacakaad)
        .operation("increaseDay", &EnemyBehaviour::increaseDay)
        .operation("AlreadyKilleda", &EnemyBehaviour::AlreadyKilleda)
        .operation("respawnPlayer", &EnemyBehaviour::respawnPlayer)
        .operation("GiveExtraChance", &EnemyBehaviour::GiveExtraChance)
        .operation("Gaya", &EnemyBehaviour::Gaya);
}

}  // namespace he

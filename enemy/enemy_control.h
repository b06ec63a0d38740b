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

class enemy_control : public SceneScript {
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
    static void describe(ClassBuilder<enemy_control>& c) { describe_members(c); }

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
    virtual void scheduleChaseTimeout();

private:
    void on_first_frame() override;
    void on_frame() override;
    void drawRay();

    Ref<Animator> animator;        // taken from the own object on the first frame
    int32_t integ = 1;             // kept from the original design; nothing reads it
    int32_t CurrentAttaction = 0;  // nothing increases it; reset when it reaches 8
};

template <class T>
void enemy_control::describe_members(ClassBuilder<T>& c) {
    c.field("fov", &enemy_control::fov)
        .field("target", &enemy_control::target)
        .field("inSight", &enemy_control::inSight)
        .field("AwakeDistance", &enemy_control::AwakeDistance)
        .field("AttacckDistance", &enemy_control::AttacckDistance)
        .field("AwareOFPlayer", &enemy_control::AwareOFPlayer)
        .field("enemyAgent", &enemy_control::enemyAgent)
        .field("playerInVision", &enemy_control::playerInVision)
        .field("Playerkillabe", &enemy_control::Playerkillabe)
        .field("KillSound", &enemy_control::KillSound)
        .field("KillSound2", &enemy_control::KillSound2)
        .field("ChasingSnd", &enemy_control::ChasingSnd)
        .field("KillUI", &enemy_control::KillUI)
        .field("deadUI", &enemy_control::deadUI)
        .field("CurrentDay", &enemy_control::CurrentDay)
        .field("Caption", &enemy_control::Caption)
        .field("MainCam", &enemy_control::MainCam)
        .field("AnotherCam", &enemy_control::AnotherCam)
        .field("PlayerTheTatti", &enemy_control::PlayerTheTatti)
        .field("integ", &enemy_control::integ)
        .field("alreadyKilled", &enemy_control::alreadyKilled)
        .field("CurrentAttaction", &enemy_control::CurrentAttaction)
        .field("WatchAdButton", &enemy_control::WatchAdButton)
        .field("Bear", &enemy_control::Bear);
    c.operation("drawRay", &enemy_control::drawRay)
        .operation("AttackPlayer", &enemy_control::AttackPlayer)
        .operation("AttackPlayerbyBhola", &enemy_control::AttackPlayerbyBhola)
        .operation("dhacakaad", &enemy_control::dhacakaad)
        .operation("phacakaad", &enemy_control::phacakaad)
        .operation("increaseDay", &enemy_control::increaseDay)
        .operation("AlreadyKilleda", &enemy_control::AlreadyKilleda)
        .operation("respawnPlayer", &enemy_control::respawnPlayer)
        .operation("GiveExtraChance", &enemy_control::GiveExtraChance)
        .operation("Gaya", &enemy_control::Gaya);
}

}  // namespace he

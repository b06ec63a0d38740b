#pragma once
// A ghost and a player built in code, with exact positions: the ghost at the
// origin facing +z, the player a box collider tagged "Player". Every scene
// reference of the ghost is set, so tests see only the behaviour under test.

#include "core/animation/animator.h"
#include "core/audio/sound_source.h"
#include "core/navigation/nav_agent.h"
#include "core/physics/colliders.h"
#include "core/ui/label.h"
#include "enemy/enemy_control.h"
#include "support/host_fixture.h"

namespace he::testing {

template <class Enemy = enemy_control>
class EnemyRig : public HostTest {
protected:
    EnemyRig() {
        player.set_tag("Player");
        player.add_part<BoxCollider>();
        player.placement().set_position({0, 0, 10});
        for (SceneObject* o : {&kill_ui, &dead_ui, &another_cam, &watch_ad}) o->set_active(false);
        ghost.add_part<NavAgent>();
        ghost.add_part<Animator>();
        enemy.KillSound.reset(&ghost.add_part<SoundSource>());
        enemy.KillSound2.reset(&ghost.add_part<SoundSource>());
        enemy.ChasingSnd.reset(&ghost.add_part<SoundSource>());
        enemy.target.reset(&player.placement());
        enemy.enemyAgent.reset(ghost.get_part<NavAgent>());
        enemy.KillUI.reset(&kill_ui);
        enemy.deadUI.reset(&dead_ui);
        enemy.CurrentDay.reset(&day_label.add_part<Label>());
        enemy.Caption.reset(&caption.add_part<Label>());
        enemy.CurrentDay->set_text("1");
        enemy.MainCam.reset(&main_cam);
        enemy.AnotherCam.reset(&another_cam);
        enemy.PlayerTheTatti.reset(&player);
        enemy.WatchAdButton.reset(&watch_ad);
        enemy.Bear.reset(&bear);
    }

    // Puts the player at a world position and lets one frame see it.
    void place_player(Vec3 p) {
        player.placement().set_position(p);
        frames(1);
    }
    std::string day() { return enemy.CurrentDay->text(); }
    std::string caption_text() { return enemy.Caption->text(); }

    SceneObject& player = make("Player");
    SceneObject& kill_ui = make("KillUI");
    SceneObject& dead_ui = make("DeadUI");
    SceneObject& day_label = make("Day");
    SceneObject& caption = make("Caption");
    SceneObject& main_cam = make("MainCam");
    SceneObject& another_cam = make("AnotherCam");
    SceneObject& watch_ad = make("WatchAd");
    SceneObject& bear = make("Bear");
    SceneObject& ghost = make("Ghost");
    Enemy& enemy = ghost.add_part<Enemy>();
};

}  // namespace he::testing

#include <cmath>

#include "core/audio/audio_service.h"
#include "core/audio/null_audio_device.h"
#include "core/audio/wav_bytes.h"
#include "enemy/boss.h"
#include "enemy_rig.h"
#include "support/temp_dir.h"

namespace he {
namespace {

using Rig = testing::EnemyRig<>;

TEST_F(Rig, SightAndRangeBoundariesCountAsInside) {
    struct Case {
        const char* what;
        Vec3 player;
        bool aware;
        bool killable;
    };
    // The ghost stands at the origin facing +z; fov 120 gives a half angle of 60.
    const float s60 = std::sin(glm::radians(60.0f)), c60 = std::cos(glm::radians(60.0f));
    const Case cases[] = {
        {"ahead, 15 exactly: chase", {0, 0, 15}, true, false},
        {"ahead, just past 15", {0, 0, 15.01f}, false, false},
        {"ahead, 2 exactly: kill", {0, 0, 2}, true, true},
        {"ahead, just past 2", {0, 0, 2.01f}, true, false},
        {"at the half angle, 10 away", {10 * s60, 0, 10 * c60}, true, false},
        {"just outside the half angle", {10 * std::sin(glm::radians(60.2f)), 0, 10 * std::cos(glm::radians(60.2f))}, false, false},
        {"within 2 but behind", {0, 0, -1.5f}, false, false},
        {"height counts in the distance", {0, 14.5f, 4}, false, false},
    };
    for (const Case& c : cases) {
        enemy.alreadyKilled = true;  // keep the kill from moving the player
        place_player(c.player);
        EXPECT_EQ(enemy.AwareOFPlayer, c.aware) << c.what;
        EXPECT_EQ(enemy.Playerkillabe, c.killable) << c.what;
    }
}

TEST_F(Rig, APlayerBehindAWallIsNeitherChasedNorKilled) {
    SceneObject& wall = make("Wall");
    wall.add_part<BoxCollider>().set_size({4, 3, 0.2f});
    wall.placement().set_position({0, 0, 0.8f});
    place_player({0, 0, 1.5f});
    frames(10);
    EXPECT_TRUE(enemy.inSight);
    EXPECT_FALSE(enemy.playerInVision);
    EXPECT_FALSE(enemy.AwareOFPlayer);
    EXPECT_FALSE(enemy.alreadyKilled);
    EXPECT_EQ(day(), "1");
}

TEST_F(Rig, ARayThatHitsNothingKeepsTheLastVerdict) {
    place_player({0, 0, 20});
    EXPECT_TRUE(enemy.playerInVision);
    player.get_part<BoxCollider>()->set_enabled(false);
    frames(3);
    EXPECT_TRUE(enemy.playerInVision);
}

TEST_F(Rig, SightKillRunsItsTimelineAndANewKillWaitsSevenSeconds) {
    place_player({0, 0, 1.5f});  // the kill starts in this frame
    ASSERT_TRUE(enemy.alreadyKilled);
    EXPECT_TRUE(another_cam.active_self());
    EXPECT_FALSE(main_cam.active_self());
    EXPECT_TRUE(dead_ui.active_self());
    EXPECT_FALSE(kill_ui.active_self());
    player.placement().set_position({0, 0, 30});  // out of reach while the timeline runs
    run_for(0.95f, 0.05f);
    EXPECT_EQ(day(), "1");
    run_for(0.1f, 0.05f);
    EXPECT_EQ(day(), "2");
    run_for(2.9f, 0.05f);
    EXPECT_FALSE(kill_ui.active_self());
    run_for(0.1f, 0.05f);
    EXPECT_TRUE(kill_ui.active_self());
    run_for(0.9f, 0.05f);
    EXPECT_EQ(player.placement().position(), Vec3(0, 0, 30));
    run_for(0.1f, 0.05f);
    EXPECT_EQ(player.placement().position(), enemy_control::kRespawnPoint);
    EXPECT_FALSE(another_cam.active_self());
    EXPECT_TRUE(main_cam.active_self());
    // A seen player within reach before 7 s starts nothing; at 7 s the next kill starts at once.
    place_player({0, 0, 1.5f});
    run_for(1.8f, 0.05f);
    EXPECT_EQ(day(), "2");
    EXPECT_TRUE(enemy.alreadyKilled);
    run_for(0.2f, 0.05f);
    run_for(1.05f, 0.05f);
    EXPECT_EQ(day(), "3");
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Rig, DayCounterStepsThroughTheLastDayThenStays) {
    const char* days[] = {"2", "3", "*_*", "*_*"};
    const char* captions[] = {"", "The last Day...", "Deadly Ending!!", "Deadly Ending!!"};
    for (int i = 0; i < 4; ++i) {
        enemy.increaseDay();
        EXPECT_EQ(day(), days[i]) << i;
        EXPECT_EQ(caption_text(), captions[i]) << i;
        EXPECT_EQ(watch_ad.active_self(), i >= 2) << i;
    }
}

TEST_F(Rig, ExtraChanceTextsAreFinal) {
    enemy.increaseDay();
    enemy.GiveExtraChance();
    EXPECT_EQ(player.placement().position(), enemy_control::kRespawnPoint);
    EXPECT_EQ(caption_text(), "Extra Chance");
    EXPECT_EQ(day(), "Get way back.....To home");
    enemy.increaseDay();
    EXPECT_EQ(day(), "Get way back.....To home");
}

TEST_F(Rig, TriggeredKillIgnoresAKillInProgressAndAddsADayStep) {
    place_player({0, 0, 1.5f});
    player.placement().set_position({0, 0, 30});
    enemy.AttackPlayerbyBhola();
    run_for(1.05f, 0.05f);
    EXPECT_EQ(day(), "3");  // both kills stepped the day
    run_for(1.0f, 0.05f);
    EXPECT_TRUE(kill_ui.active_self());  // the triggered kill's 2 s overlay
    EXPECT_TRUE(another_cam.active_self());
}

TEST_F(Rig, EveryChaseFrameSchedulesGayaAndBearGoesFiftySecondsAfterEachOne) {
    place_player({0, 0, 10});  // the chase starts at 1/60 s
    frames(59);                // and lasts one second
    EXPECT_EQ(scene().scheduler().pending(), 60u);
    player.placement().set_position({0, 0, 40});
    frames(1);
    EXPECT_FALSE(enemy.AwareOFPlayer);
    run_for(48.9f);  // t = 49.9: the first call is still ahead
    EXPECT_TRUE(bear.active_self());
    run_for(0.6f);   // t = 50.5: some have run, half a second of them still pending
    EXPECT_FALSE(bear.active_self());
    bear.set_active(true);
    frames(1);
    EXPECT_FALSE(bear.active_self());
    run_for(1.0f);
    EXPECT_EQ(scene().scheduler().pending(), 0u);
}

TEST_F(Rig, TheChaseSoundIsHeardWholeAndStartsAgainWhenItEnds) {
    // A chase asks for its sound in every frame; a play rewinds, so only a
    // play while silent lets the clip be heard from its start to its end.
    const std::string dir = testing::unique_temp_dir();
    testing::WavLayout one_second;  // 8000 frames at 8 kHz
    one_second.data = testing::silence16(8000);
    testing::write_file(dir + "chase.wav", testing::wav_bytes(one_second));
    auto null = std::make_unique<NullAudioDevice>();
    NullAudioDevice& device = *null;
    host.service<Audio>()->set_device(std::move(null));
    host.service<Audio>()->set_asset_root(dir);
    enemy.ChasingSnd->clip = "chase.wav";
    auto chase_voice = [&]() -> const NullAudioDevice::VoiceState* {
        for (AudioDevice::Voice v = 1; v < 16; ++v)
            if (auto* state = device.voice(v); state && state->clip) return state;
        return nullptr;
    };

    place_player({0, 0, 10});
    frames(47, 1.0f / 48.0f);  // one second of chase, less the frame it started in
    ASSERT_NE(chase_voice(), nullptr);
    EXPECT_EQ(chase_voice()->plays, 1);
    EXPECT_TRUE(chase_voice()->playing);
    EXPECT_NEAR(chase_voice()->elapsed, 47.0 / 48.0, 1e-6);
    frames(3, 1.0f / 48.0f);  // the clip ran out: the chase starts it again
    EXPECT_EQ(chase_voice()->plays, 2);
    EXPECT_TRUE(chase_voice()->playing);

    player.placement().set_position({0, 0, 40});
    frames(1);
    EXPECT_FALSE(chase_voice()->playing);  // the chase is over, and so is its sound
}

// The ghost's animator and voices: "Walking" follows the chase, "AttackingPlayer"
// and the kill sound come with a sight kill, the second kill sound with a triggered one.
TEST_F(Rig, TheAnimatorAndTheSoundsFollowTheChaseAndTheKills) {
    const std::string dir = testing::unique_temp_dir();
    testing::WavLayout ten_seconds;  // 80000 frames at 8 kHz: longer than any step here
    ten_seconds.data = testing::silence16(80000);
    testing::write_file(dir + "voice.wav", testing::wav_bytes(ten_seconds));
    host.service<Audio>()->set_asset_root(dir);
    for (SoundSource* s : {&*enemy.ChasingSnd, &*enemy.KillSound, &*enemy.KillSound2}) s->clip = "voice.wav";
    AnimatorController parameters;
    parameters.parameters = {{"Walking", false}, {"AttackingPlayer", false}};
    Animator& animator = *ghost.get_part<Animator>();
    animator.set_controller(parameters);

    place_player({0, 0, 10});
    EXPECT_TRUE(animator.get_bool("Walking"));
    EXPECT_TRUE(enemy.ChasingSnd->is_playing());
    EXPECT_FALSE(animator.get_bool("AttackingPlayer"));
    EXPECT_FALSE(enemy.KillSound->is_playing());
    place_player({0, 0, 40});
    EXPECT_FALSE(animator.get_bool("Walking"));

    place_player({0, 0, 1.5f});  // the sight kill
    EXPECT_TRUE(animator.get_bool("AttackingPlayer"));
    EXPECT_TRUE(enemy.KillSound->is_playing());
    EXPECT_FALSE(enemy.KillSound2->is_playing());
    enemy.AttackPlayerbyBhola();
    EXPECT_TRUE(enemy.KillSound2->is_playing());
    // Both names are the controller's own: an unknown one would have warned.
    EXPECT_FALSE(host.log().contains(LogLevel::Warning, "Walking"));
    EXPECT_FALSE(host.log().contains(LogLevel::Warning, "AttackingPlayer"));
}

using BossRig = testing::EnemyRig<boss>;

TEST_F(BossRig, TheSecondEnemyChasesWithoutATimeout) {
    place_player({0, 0, 10});
    frames(100);
    EXPECT_TRUE(enemy.AwareOFPlayer);
    EXPECT_EQ(scene().scheduler().pending(), 0u);
    run_for(60.0f, 0.5f);
    EXPECT_TRUE(bear.active_self());
    place_player({0, 0, 1.5f});
    EXPECT_TRUE(enemy.alreadyKilled);  // the rest of its behaviour is the ghost's
}

}  // namespace
}  // namespace he

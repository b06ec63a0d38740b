// The three ad controllers on the offline client, in the flow's fixture
// scenes (tests/flow/fixtures): the game room with VeltoAds, the menu with
// VeltoAds2 and the ending with VeltoAds3.

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "ads/velto_ads.h"
#include "ads/velto_ads2.h"
#include "ads/velto_ads3.h"
#include "core/ads/local_ad_service.h"
#include "core/hook_dispatch.h"
#include "core/scene.h"
#include "core/ui/label.h"
#include "enemy/enemy_control.h"
#include "support/host_fixture.h"

namespace he {
namespace {

using ::testing::HasSubstr;

const std::string kAdSceneFixtures = std::string(HE_TEST_DATA) + "/flow/fixtures/";

// Each test steps the host by hand, so ad timings are counted in frames. Helpers look paths up in
// the current scene, so the object must exist there, and a reference taken before a load belongs
// to the scene that was replaced.
class AdControllers : public testing::HostTest {
protected:
    static constexpr float dt = 0.125f;  // exact in binary: the client's timings land on frames

    AdControllers() {
        // With frames of 0.125 s, loading takes 0.5 / 0.125 = 4 frames and an ad 1.0 / 0.125 = 8.
        // The tests step at least one frame beyond these counts where they need the wait to be
        // over.
        ads().settings().ready_delay = 0.5f;
        ads().settings().ad_length = 1.0f;
        Problems problems;
        EXPECT_TRUE(host.build_list().load(kAdSceneFixtures + "flow_build.json", problems)) << problems.format();
    }

    LocalAdService& ads() { return *host.service<LocalAdService>(); }
    void load(const std::string& file) {
        // A failed ASSERT returns from this helper only; the calling test carries on.
        Problems p = host.load_scene_file(kAdSceneFixtures + file);
        ASSERT_TRUE(p.empty()) << p.format();
    }
    template <class T>
    T& script(const std::string& path) {
        T* s = scene().find(path)->get_part<T>();
        EXPECT_NE(s, nullptr) << path;
        return *s;
    }
    SceneObject& at(const std::string& path) { return *scene().find(path); }
    std::string text(const std::string& path) { return at(path).get_part<Label>()->text(); }
    bool interactable(const std::string& path) { return at(path).get_part<Button>()->interactable(); }
    // Calls an operation by its registered name, then settles the host, so that a test can read
    // the outcome without stepping a frame: the menu test checks the new scene's name straight
    // after ShowInterstitial.
    void call(SceneScript& s, const char* op) {
        ASSERT_TRUE(HookDispatch::call(s, op)) << op;
        host.settle();
    }
    size_t warnings() { return host.log().count(LogLevel::Warning); }
    // The game room, its placements all ready.
    VeltoAds& game_ready() {
        // One frame to start the scene plus the 4 frames of loading: 5 x 0.125 = 0.625 s, past the
        // 0.5 s delay.
        load("game.json");
        frames(5, dt);
        return script<VeltoAds>("Screens");
    }
};

TEST_F(AdControllers, TheGameScreenEnablesItsButtonsAsPlacementsBecomeReadyAndShowsTheBannerOnTop) {
    load("game.json");
    frames(1, dt);
    EXPECT_TRUE(ads().is_initialized());
    EXPECT_EQ(ads().game_id(), "test-game");  // the scene's identifier, not one built in
    EXPECT_FALSE(ads().test_mode());
    EXPECT_FALSE(interactable("Canvas/NextDay"));  // not ready yet: switched off
    EXPECT_FALSE(interactable("Canvas/WatchAdPanel/Watch"));
    EXPECT_FALSE(ads().banner().visible);

    frames(4, dt);
    EXPECT_TRUE(interactable("Canvas/NextDay"));
    EXPECT_TRUE(interactable("Canvas/WatchAdPanel/Watch"));
    EXPECT_TRUE(ads().banner().visible);
    EXPECT_EQ(ads().banner().placement, "Banner_Main_Scene");
    EXPECT_EQ(ads().banner().position, BannerPosition::TopCenter);

    // A later readiness check on the first frame of another game scene sees them ready at once.
    load("game.json");
    // The ad service belongs to the host and outlives the scene, so one frame is enough here where
    // the first load took five.
    frames(1, dt);
    EXPECT_TRUE(interactable("Canvas/NextDay"));
    EXPECT_TRUE(interactable("Canvas/WatchAdPanel/Watch"));
}

TEST_F(AdControllers, OnlyTheRewardedPlacementsFinishHasAnEffect) {
    struct Case {
        const char* placement;
        AdResult result;
        const char* message;  // empty: no message shown
        bool rewarded;
    };
    // The rewarded placement is tried with three results; the others finish or fail without a
    // message or a reward, so a Finished result alone must not pay.
    const Case cases[] = {
        {"Get_Tips_Reward", AdResult::Failed, "* Ad Failed to load, check your Internet *", false},
        {"Get_Tips_Reward", AdResult::Skipped, "Ad Skiped", false},
        {"Get_Tips_Reward", AdResult::Finished, "", true},
        {"Between_Days", AdResult::Finished, "", false},
        {"Between_Days", AdResult::Failed, "", false},
        {"Banner_Main_Scene", AdResult::Finished, "", false},
        {"", AdResult::Finished, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.placement) + " " + to_string(c.result));
        // The scene is loaded anew for each case, so the message, day and caption of the last case
        // cannot carry over.
        VeltoAds& v = game_ready();
        // Opened first, so that its closing by the reward can be told from never having been open.
        // The result is then handed straight to the controller, without playing an ad.
        at("Canvas/WatchAdPanel").set_active(true);
        v.on_ads_finish(c.placement, c.result);
        EXPECT_EQ(at("Canvas/Message").active_self(), *c.message != '\0');
        EXPECT_EQ(text("Canvas/Message/Text"), c.message);
        EXPECT_EQ(text("Canvas/Day"), c.rewarded ? "Get way back.....To home" : "1");
        EXPECT_EQ(text("Canvas/Caption"), c.rewarded ? "Extra Chance" : "");
        EXPECT_EQ(at("Canvas/WatchAdPanel").active_self(), !c.rewarded);
    }
    EXPECT_EQ(errors(), 0u);
}

TEST_F(AdControllers, EachFinishedRewardGivesTheExtraChanceAgain) {
    VeltoAds& v = game_ready();
    SceneObject& player = at("Player");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // Moved away from the respawn point before each show, so that being back there proves this
        // round's reward.
        player.placement().set_position({5, 0, 5});
        call(v, "ShowRewardedVideo");
        // 0.25 s into a 1 s ad. The 8 frames after that bring it to 10 x 0.125 = 1.25 s, past the
        // end.
        frames(2, dt);
        EXPECT_EQ(player.placement().position(), Vec3(5, 0, 5));  // still playing
        frames(8, dt);  // played out
        EXPECT_EQ(player.placement().position(), enemy_control::kRespawnPoint);
        EXPECT_EQ(text("Canvas/Day"), "Get way back.....To home");
        // The placement has to load again after a show: 0.75 s covers the 0.5 s delay, and the
        // next round needs it ready.
        frames(6, dt);
        ASSERT_TRUE(ads().is_ready("Get_Tips_Reward"));
    }
    EXPECT_FALSE(at("Canvas/Message").active_self());
}

TEST_F(AdControllers, ARewardedShowThatFailsOrIsSkippedSaysSoAndPaysNothing) {
    struct Case {
        ForcedOutcome forced;
        bool wait_for_ready;
        const char* message;
    };
    const Case cases[] = {
        {ForcedOutcome::Skip, true, "Ad Skiped"},
        {ForcedOutcome::Fail, true, "* Ad Failed to load, check your Internet *"},
        // Not ready yet: the button does not ask, and the client's failure goes by the same rules.
        {ForcedOutcome::None, false, "* Ad Failed to load, check your Internet *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        // A host of its own for each case, because readiness and the forced outcome live in the ad
        // service and would reach the next case through the fixture's host.
        Host fresh;
        fresh.log().set_echo(false);
        auto& client = *fresh.service<LocalAdService>();
        client.settings().ready_delay = 0.5f;
        client.settings().forced = c.forced;
        ASSERT_TRUE(fresh.load_scene_file(kAdSceneFixtures + "game.json").empty());
        // Five frames reach 0.625 s and the placement is ready; one frame stops at 0.125 s, before
        // the 0.5 s delay is over.
        for (int i = 0; i < (c.wait_for_ready ? 5 : 1); ++i) fresh.step(dt);
        HookDispatch::call(*fresh.scene()->find("Screens")->get_part<VeltoAds>(), "ShowRewardedVideo");
        for (int i = 0; i < 3; ++i) fresh.step(dt);
        EXPECT_TRUE(fresh.scene()->find("Canvas/Message")->active_self());
        EXPECT_EQ(fresh.scene()->find("Canvas/Message/Text")->get_part<Label>()->text(), c.message);
        EXPECT_EQ(fresh.scene()->find("Canvas/Day")->get_part<Label>()->text(), "1");
    }
}

TEST_F(AdControllers, ARewardForAnEnemyWithoutItsScriptStopsBeforeTheOfferGoes) {
    VeltoAds& v = game_ready();
    at("Canvas/WatchAdPanel").set_active(true);
    // The reward now finds an object with no enemy script. It must log one error and stop there,
    // which only leaves the panel open if the panel is hidden after the enemy is dealt with.
    v.Enemy.reset(&at("Bear"));
    call(v, "GetReward");
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(at("Canvas/WatchAdPanel").active_self());  // offered still: the player may try again
}

TEST_F(AdControllers, TheMenuStartsTheGameAtOnceWithOrWithoutTheInterstitial) {
    load("menu.json");
    frames(1, dt);
    call(script<VeltoAds2>("Menu"), "ShowInterstitial");
    EXPECT_EQ(scene().name(), "game");
    EXPECT_FALSE(ads().overlay().visible);

    load("menu.json");
    frames(5, dt);
    ASSERT_TRUE(ads().is_ready("Game_Start"));
    EXPECT_EQ(ads().banner().placement, "Menu_Banner");
    call(script<VeltoAds2>("Menu"), "ShowInterstitial");
    // The scene changes while the ad is still up: the overlay belongs to the client, not to the
    // menu.
    EXPECT_EQ(scene().name(), "game");
    EXPECT_TRUE(ads().overlay().visible);
    EXPECT_EQ(ads().overlay().placement, "Game_Start");

    // The menu's controller went with its scene; the game's hears the interstitial end and lets it be.
    frames(12, dt);
    EXPECT_FALSE(ads().overlay().visible);
    EXPECT_FALSE(at("Canvas/Message").active_self());
    EXPECT_EQ(text("Canvas/Day"), "1");
    EXPECT_EQ(ads().banner().placement, "Banner_Main_Scene");  // the game's banner, shown as the game's script joined
    EXPECT_EQ(errors(), 0u);
}

TEST_F(AdControllers, TheBannerShowsAtTheTopCentreEachTimeItBecomesReady) {
    load("menu.json");
    frames(5, dt);
    ASSERT_TRUE(ads().banner().visible);
    EXPECT_EQ(ads().banner().position, BannerPosition::TopCenter);

    call(script<VeltoAds2>("Menu"), "HideBanner");
    EXPECT_FALSE(ads().banner().visible);
    EXPECT_TRUE(ads().is_ready("Menu_Banner"));  // hidden, not unloaded

    // Unloaded elsewhere and moved: when it is ready again it comes back on top.
    ads().hide_banner(true);
    // The 5 frames that follow give the unloaded banner time to load again. Ending at the top
    // shows that the position is set on each readiness, not only the first.
    ads().set_banner_position(BannerPosition::BottomLeft);
    frames(5, dt);
    EXPECT_TRUE(ads().banner().visible);
    EXPECT_EQ(ads().banner().placement, "Menu_Banner");
    EXPECT_EQ(ads().banner().position, BannerPosition::TopCenter);
}

TEST_F(AdControllers, TheEndingInterstitialLeadsNowhereAndWarnsTheAuthor) {
    load("ending.json");
    frames(5, dt);
    ASSERT_TRUE(ads().is_ready("Game_Ending"));
    EXPECT_EQ(ads().banner().placement, "Dead_Screen_Banner");
    // Loading may already have logged warnings, so only the one added by the interstitial is
    // counted.
    const size_t before = warnings();
    call(script<VeltoAds3>("Screen"), "ShowInterstitial");
    EXPECT_TRUE(ads().overlay().visible);
    EXPECT_EQ(ads().overlay().placement, "Game_Ending");
    frames(12, dt);
    EXPECT_EQ(scene().name(), "ending");
    EXPECT_EQ(errors(), 0u);
    ASSERT_EQ(warnings(), before + 1);
    EXPECT_THAT(host.log().entries().back().text, HasSubstr("'StartGame'"));

    // The screens without a rewarded placement pay nothing, whatever arrives.
    call(script<VeltoAds3>("Screen"), "GetReward");
    call(script<VeltoAds3>("Screen"), "ShowRewardedVideo");
    frames(4, dt);
    EXPECT_EQ(scene().name(), "ending");
    EXPECT_EQ(errors(), 0u);
}

}  // namespace
}  // namespace he

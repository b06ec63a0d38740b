/*
 * Checks the local ad service from initialisation through ready, start, finish and reload, for
 * full-screen ads and banners. Plain listeners and scene scripts both append what they hear to one
 * shared list, and the tests compare that list as a whole, so order and duplicates count as well
 * as content. Calls such as show() change the overlay at once, but their callbacks arrive when the
 * loop runs, so the tests step frames before they look at the list. Later tests cover scenes and
 * scripts that go away while an ad plays, and game time under an ad.
 */
#include <memory>
#include <string>
#include <vector>

#include "core/ads/local_ad_service.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "support/host_fixture.h"

namespace he {
namespace {

// Shared by all listeners of a test, so the order between different listeners can be checked too.
// It outlives a test, so the fixture empties it.
std::vector<std::string> heard;

std::string line(const std::string& who, const char* what, std::string_view text) {
    return who + ":" + what + ":" + std::string(text);
}

// Writes what it hears into `heard` as "who:callback:text".
class Recorder : public AdsListener {
public:
    explicit Recorder(std::string who) : who_(std::move(who)) {}
    void on_ads_ready(std::string_view p) override { heard.push_back(line(who_, "ready", p)); }
    // The error text is dropped, so the expectations do not depend on its wording.
    void on_ads_error(std::string_view) override { heard.push_back(who_ + ":error"); }
    void on_ads_start(std::string_view p) override { heard.push_back(line(who_, "start", p)); }
    void on_ads_finish(std::string_view p, AdResult r) override {
        heard.push_back(line(who_, "finish", p) + ":" + to_string(r));
    }

private:
    std::string who_;
};

// A script that listens from its first frame, as the game's ad scripts do.
class AdsProbe : public SceneScript, public AdsListener {
public:
    std::string who;
    Ref<SceneObject> needed;        // never set: using it throws
    bool use_needed_on_start = false;
    bool replace_on_start = false;  // starts another scene from inside the callback

    // Registered as a field but left unset by the tests, so following it raises the missing
    // reference error that one test looks for.
    static void describe(ClassBuilder<AdsProbe>& c) { c.field("needed", &AdsProbe::needed); }

    void on_ads_ready(std::string_view p) override { heard.push_back(line(who, "ready", p)); }
    void on_ads_error(std::string_view) override { heard.push_back(who + ":error"); }
    void on_ads_start(std::string_view p) override {
        heard.push_back(line(who, "start", p));
        // Recorded before the scene is replaced, so the list shows that this callback ran even
        // though its own scene is on the way out.
        if (replace_on_start) host().new_scene("Elsewhere");
        if (use_needed_on_start) heard.push_back(needed->name());
    }
    void on_ads_finish(std::string_view p, AdResult r) override {
        heard.push_back(line(who, "finish", p) + ":" + to_string(r));
    }

private:
    // Registration waits for the first frame, so a test must step one frame after probe() before
    // the script hears callbacks as they happen.
    void on_first_frame() override { ads_client(host()).add_listener(*this); }
};
HE_REGISTER_SCRIPT(AdsProbe);

// Sets delays that are whole numbers of frames: 0.5 s to become ready is 4 frames, and a 1.0 s ad
// is 8 frames after the one that starts it. Each test initialises the service itself, because some
// check what happens without that.
class Ads : public testing::HostTest {
protected:
    static constexpr float dt = 0.125f;  // exact in binary, so timings land on frame boundaries

    Ads() {
        heard.clear();
        ads().settings().ready_delay = 0.5f;
        ads().settings().ad_length = 1.0f;
        ads().settings().placements = {{"Banner", AdKind::Banner}, {"Between", AdKind::Interstitial}, {"Reward", AdKind::Rewarded}};
    }

    LocalAdService& ads() { return *host.service<LocalAdService>(); }
    // A listener that belongs to no scene, so it goes on hearing after scenes are replaced. Tests
    // hold the returned pointer to the end of their body.
    std::shared_ptr<Recorder> listen(const std::string& who) {
        auto r = std::make_shared<Recorder>(who);
        ads().add_listener(r);
        return r;
    }
    // Adds the script to a given object, or to a new one named after it. That name also appears in
    // logged errors.
    AdsProbe& probe(const std::string& who, SceneObject* on = nullptr) {
        auto& p = (on ? *on : make(who)).add_part<AdsProbe>();
        p.who = who;
        return p;
    }
    // Four frames of 0.125 s make up the 0.5 s ready delay exactly. The ready reports are cleared
    // so that a test's list begins with its own show.
    void ready_all() {
        ads().initialize("game-42", true);
        frames(4, dt);
        heard.clear();
    }
};

TEST_F(Ads, PlacementsBecomeReadyAfterTheDelayInTheirOrder) {
    auto rec = listen("t");
    ads().initialize("game-42", true);
    EXPECT_TRUE(ads().is_initialized());
    EXPECT_EQ(ads().game_id(), "game-42");
    EXPECT_TRUE(ads().test_mode());
    // 3 * 0.125 = 0.375 s, still short of the 0.5 s delay; the next frame reaches it.
    frames(3, dt);
    EXPECT_FALSE(ads().is_ready("Reward"));
    EXPECT_TRUE(heard.empty());
    frames(1, dt);
    EXPECT_TRUE(ads().is_ready("Reward"));
    EXPECT_TRUE(ads().is_ready("Banner"));
    EXPECT_FALSE(ads().is_ready("Nope"));
    EXPECT_EQ(heard, (std::vector<std::string>{"t:ready:Banner", "t:ready:Between", "t:ready:Reward"}));
    frames(10, dt);
    EXPECT_EQ(heard.size(), 3u);  // once each

    ads().initialize("other", false);  // a second initialisation changes nothing
    EXPECT_EQ(ads().game_id(), "game-42");
    EXPECT_TRUE(ads().is_ready("Reward"));
}

TEST_F(Ads, RewardedPlaysItsLengthWithoutCloseThenFinishesAndReloads) {
    auto rec = listen("t");
    ready_all();
    ads().show("Reward");
    EXPECT_TRUE(heard.empty());  // nothing from inside show()
    EXPECT_TRUE(ads().overlay().visible);
    EXPECT_EQ(ads().overlay().placement, "Reward");
    EXPECT_FALSE(ads().overlay().can_close());
    EXPECT_FALSE(ads().is_ready("Reward"));

    // This frame delivers the start without using up play time, so the whole 1.0 s is left and the
    // countdown reads 1.
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Reward"}));
    EXPECT_EQ(ads().overlay().countdown(), 1);
    EXPECT_FALSE(ads().press_close());
    host.time().set_time_scale(0.0f);  // the game's pause does not hold the ad
    // Seven frames bring the played time to 0.875 s, and the frame after them to 1.0 s, where the
    // ad finishes.
    frames(7, dt);
    EXPECT_EQ(heard.size(), 1u);
    EXPECT_TRUE(ads().overlay().visible);
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Reward", "t:finish:Reward:Finished"}));
    EXPECT_FALSE(ads().overlay().visible);
    // A shown placement is used up and loads again with the same 0.5 s delay, again 4 frames.
    frames(4, dt);
    EXPECT_EQ(heard.back(), "t:ready:Reward");
    EXPECT_TRUE(ads().is_ready("Reward"));
}

TEST_F(Ads, InterstitialClosedEarlyIsSkippedAndPlayedOutIsFinished) {
    auto rec = listen("t");
    ready_all();
    ads().show("Between");
    // One frame for the start and one of play, so the close comes at 0.125 s, well before the end.
    frames(2, dt);
    EXPECT_TRUE(ads().overlay().can_close());
    EXPECT_TRUE(ads().press_close());
    EXPECT_FALSE(ads().overlay().visible);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Between"}));  // the finish waits for the loop
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Between", "t:finish:Between:Skipped"}));

    // Lets the placement load again, since a show before that would be refused. The clear then
    // removes its ready report.
    frames(4, dt);
    heard.clear();
    ads().show("Between");
    frames(9, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Between", "t:finish:Between:Finished"}));
}

TEST_F(Ads, ForcedOutcomesFailWithoutStartOrSkipRightAfterIt) {
    auto rec = listen("t");
    ready_all();
    ads().settings().forced = ForcedOutcome::Fail;
    // The forced failure never opens the overlay. Listeners get an error and then a failed finish,
    // with no start between them.
    ads().show("Reward");
    EXPECT_FALSE(ads().overlay().visible);
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:error", "t:finish:Reward:Failed"}));
    EXPECT_TRUE(ads().is_ready("Reward"));  // a failed show uses nothing up

    heard.clear();
    ads().settings().forced = ForcedOutcome::Skip;
    ads().show("Reward");  // forcing reaches even a placement that may not be skipped
    // Start and skip come on separate frames, so a listener sees the start before the finish even
    // when the ad ends right away.
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Reward"}));
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Reward", "t:finish:Reward:Skipped"}));
}

TEST_F(Ads, ShowsThatCannotHappenGiveAnErrorAndAFailedFinish) {
    auto rec = listen("t");
    ads().show("Reward");  // not initialised
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:error", "t:finish:Reward:Failed"}));
    heard.clear();
    ads().initialize("game-42", false);
    ads().show("Reward");  // not ready yet
    // The refusal is delivered on the first of these frames and the ready reports on the fourth,
    // which is why the error comes first.
    frames(4, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:error", "t:finish:Reward:Failed", "t:ready:Banner", "t:ready:Between",
                                               "t:ready:Reward"}));
    // The last of these names is a ready placement, but a banner is refused by show() all the
    // same.
    for (const char* name : {"", "Nope", "Banner"}) {
        heard.clear();
        ads().show(name);
        frames(1, dt);
        EXPECT_EQ(heard, (std::vector<std::string>{"t:error", std::string("t:finish:") + name + ":Failed"})) << name;
    }
    heard.clear();
    ads().show("Reward");
    // Both calls come before the loop runs. The second is refused and leaves the first ad and its
    // overlay as they were.
    ads().show("Between");  // one at a time
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:start:Reward", "t:error", "t:finish:Between:Failed"}));
    EXPECT_EQ(ads().overlay().placement, "Reward");
}

TEST_F(Ads, BannerShowsWhereItWasPlacedHidesAndReloadsWhenDestroyed) {
    auto rec = listen("t");
    ads().initialize("game-42", false);
    // A refused banner gives an error alone; unlike show(), there is no failed finish to wait for.
    ads().show_banner("Banner");  // not ready
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:error"}));
    EXPECT_FALSE(ads().banner().visible);
    // With the frame above this makes 4 frames, so the banner is now ready.
    frames(3, dt);
    ads().set_banner_position(BannerPosition::TopCenter);
    ads().show_banner("Banner");
    EXPECT_TRUE(ads().banner().visible);
    EXPECT_EQ(ads().banner().position, BannerPosition::TopCenter);
    EXPECT_EQ(ads().banner().placement, "Banner");
    ads().hide_banner();
    EXPECT_FALSE(ads().banner().visible);
    ads().show_banner("Banner");  // hidden, not destroyed: shows again at once
    EXPECT_TRUE(ads().banner().visible);

    heard.clear();
    // Passing true destroys the banner, so it has to load again for 0.5 s before it can be shown.
    ads().hide_banner(true);
    EXPECT_FALSE(ads().is_ready("Banner"));
    frames(4, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:ready:Banner"}));
}

TEST_F(Ads, ScriptListenersHearEverythingOnTheLoopAndLateOnesHearWhatIsReady) {
    probe("early");
    frames(1, dt);  // first frame: it listens
    ads().initialize("game-42", false);
    frames(4, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"early:ready:Banner", "early:ready:Between", "early:ready:Reward"}));

    heard.clear();
    // This script registers after the ready reports went out. It gets its own copy on its first
    // frame, and the early one hears nothing twice.
    probe("late");
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"late:ready:Banner", "late:ready:Between", "late:ready:Reward"}));

    heard.clear();
    ads().show("Reward");
    // One start frame plus 8 of play. Each event reaches both listeners, in the order they
    // registered, before the next event goes out.
    frames(9, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"early:start:Reward", "late:start:Reward", "early:finish:Reward:Finished",
                                               "late:finish:Reward:Finished"}));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Ads, NothingReachesAScriptWhoseSceneWasReplacedOrWhoseObjectWasDestroyed) {
    AdsProbe& gone = probe("gone");
    probe("staying");
    // Registered here at once, while the scripts wait for their first frame, so it comes before
    // them in the list.
    auto outside = listen("outside");
    frames(1, dt);
    ready_all();

    ads().show("Reward");
    // Destroyed after show() but before the loop delivers the start, so the pending callback must
    // skip this script.
    scene().destroy(gone.object());
    frames(1, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"outside:start:Reward", "staying:start:Reward"}));

    heard.clear();
    // The ad belongs to the service and plays on through the scene change. These 8 frames complete
    // its 1.0 s, and the remaining listener hears the finish.
    host.new_scene("Next");
    frames(8, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"outside:finish:Reward:Finished"}));
    EXPECT_EQ(errors(), 0u);
}

TEST_F(Ads, ASceneReplacedInsideACallbackStopsDeliveryToItsOtherScripts) {
    probe("first").replace_on_start = true;
    probe("second");
    frames(1, dt);
    ready_all();
    ads().show("Reward");
    // Long enough for the finish as well, so the single entry shows that neither script hears
    // anything after the scene was replaced.
    frames(9, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"first:start:Reward"}));
    EXPECT_EQ(scene().name(), "Elsewhere");
}

TEST_F(Ads, AMissingReferenceInACallbackIsLoggedAndTheOthersStillHear) {
    probe("needy").use_needed_on_start = true;
    probe("calm");
    frames(1, dt);
    ready_all();
    ads().show("Reward");
    frames(1, dt);
    // The needy script records its start before it follows the unset reference, so its entry is
    // there although the callback then failed.
    EXPECT_EQ(heard, (std::vector<std::string>{"needy:start:Reward", "calm:start:Reward"}));
    EXPECT_EQ(errors(), 1u);
    // The message names the script class, its object and the callback, which is what a game author
    // needs to find the empty field.
    EXPECT_TRUE(host.log().contains(LogLevel::Error, "AdsProbe on needy, ad start: missing object reference"));
}

TEST_F(Ads, InitialisingWithoutAGameIdentifierIsAnError) {
    auto rec = listen("t");
    ads().initialize("", false);
    EXPECT_FALSE(ads().is_initialized());
    // Eight frames are twice the ready delay, so a placement that was loading after all would have
    // reported by now.
    frames(8, dt);
    EXPECT_EQ(heard, (std::vector<std::string>{"t:error"}));
}

}  // namespace
}  // namespace he

namespace he {
namespace {

TEST_F(Ads, TheGameUnderAFullScreenAdWaitsUntilItClosesAndThePauseIsItsOwn) {
    ready_all();
    const double before = host.time().now();
    ads().show("Between");
    frames(4, dt);  // half the ad: game time stands still under it
    EXPECT_TRUE(ads().overlay().visible);
    EXPECT_DOUBLE_EQ(host.time().now(), before);
    EXPECT_EQ(host.time().time_scale(), 1.0f);  // the pause menu's setting is left alone
    // Together with the 4 frames above this makes 9: one to start and 8 * 0.125 = 1.0 s of play.
    frames(5, dt);
    EXPECT_FALSE(ads().overlay().visible);
    frames(1, dt);
    EXPECT_GT(host.time().now(), before);  // and runs again once the ad has gone
    // A pause set while no ad shows still holds the game on its own.
    host.time().set_time_scale(0.0f);
    const double paused = host.time().now();
    frames(2, dt);
    EXPECT_DOUBLE_EQ(host.time().now(), paused);
}

}  // namespace
}  // namespace he

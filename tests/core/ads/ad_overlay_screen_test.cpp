/*
 * Steps a local ad frame by frame and checks the overlay objects it puts into the current scene:
 * title, countdown and close button. The fixture shortens the delays and brings both placements to
 * ready before each test body, so a test can call show() at once. The tests then follow the
 * overlay until it is closed, runs out or has to move to another scene.
 */
#include "core/ads/local_ad_service.h"
#include "core/ui/button.h"
#include "core/ui/label.h"
#include "core/ui/ui_layer.h"
#include "support/host_fixture.h"

namespace he {
namespace {

class AdOverlayScreenTest : public testing::HostTest {
protected:
    static constexpr float dt = 0.125f;

    AdOverlayScreenTest() {
        ads().settings().ready_delay = 0.5f;
        ads().settings().ad_length = 2.0f;
        ads().settings().placements = {{"Between", AdKind::Interstitial}, {"Reward", AdKind::Rewarded}};
        ads().initialize("offline-test-game", true);
        frames(5, dt);  // both ready
    }
    LocalAdService& ads() { return *host.service<LocalAdService>(); }
    // Null both when no ad screen is up and when the screen lacks that part, so a test can check
    // for absence.
    SceneObject* screen_part(const char* path) {
        SceneObject* root = ads().overlay_screen();
        return root ? scene().find(std::string("AdOverlay/") + path) : nullptr;
    }
    std::string countdown() { return screen_part("Countdown")->get_part<Label>()->text(); }
};

TEST_F(AdOverlayScreenTest, AnInterstitialShowsItsCountdownAndCloses) {
    ads().show("Between");
    ASSERT_NE(ads().overlay_screen(), nullptr);
    EXPECT_EQ(screen_part("Title")->get_part<Label>()->text(), "Advertisement: Between");
    EXPECT_EQ(countdown(), "2");
    // The first frame starts the ad and four more play it: 2.0 - 0.5 leaves 1.5 s, shown rounded
    // up as 2.
    frames(5, dt);  // 0.5 s played
    EXPECT_EQ(countdown(), "2");
    frames(4, dt);
    EXPECT_EQ(countdown(), "1");
    ASSERT_NE(screen_part("Close"), nullptr);
    host.service<UILayer>()->press(*screen_part("Close"));
    frames(1, dt);
    EXPECT_FALSE(ads().overlay().visible);
    EXPECT_EQ(ads().overlay_screen(), nullptr);
    EXPECT_EQ(scene().find("AdOverlay"), nullptr);
}

TEST_F(AdOverlayScreenTest, ARewardedAdOffersNoCloseAndGoesWhenItEnds) {
    ads().show("Reward");
    EXPECT_EQ(screen_part("Close"), nullptr);
    // One frame to start, then 16 * 0.125 = 2.0 s, the whole ad.
    frames(17, dt);
    EXPECT_EQ(ads().overlay_screen(), nullptr);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(AdOverlayScreenTest, TheScreenFollowsTheAdIntoTheNextScene) {
    ads().show("Reward");
    host.new_scene("Next");
    frames(1, dt);
    ASSERT_NE(ads().overlay_screen(), nullptr);
    EXPECT_EQ(&ads().overlay_screen()->scene(), host.scene());
}

}  // namespace
}  // namespace he

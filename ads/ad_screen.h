#pragma once
// What the three ad controllers share: the game's identifier, a screen's
// three placement names, the test flag and the two buttons; the client set
// up on the first frame with the script as its listener; the banner put at
// the top centre whenever its placement becomes ready; and the operations
// that every screen's buttons may call. A controller never removes itself as
// listener: the client forgets it when its scene goes.

#include <string>
#include <string_view>

#include "core/ads/ads_client.h"
#include "core/field_types.h"
#include "core/registry.h"
#include "core/scene_script.h"
#include "core/ui/button.h"

namespace he {

class AdScreen : public SceneScript, public AdsListener {
public:
    bool TestMode = false;          // serve test advertisements
    Ref<Button> showInterstitial;   // asks for the interstitial
    Ref<Button> watchRewardAd;      // asks for the rewarded placement

    // Shows the interstitial if it is ready; what follows is the screen's own.
    virtual void ShowInterstitial() = 0;
    // Shows the rewarded placement without asking whether it is ready: the finish callback says how it went.
    void ShowRewardedVideo();
    // Hides the banner, keeping it loaded to be shown again.
    void HideBanner();
    // The reward of a finished rewarded placement; nothing on screens that offer none.
    virtual void GetReward() {}

    // The banner test: each time the banner placement is ready, it is shown at the top centre.
    void on_ads_ready(std::string_view placement) override;
    // Errors change nothing on any screen.
    void on_ads_error(std::string_view) override {}
    // Starts change nothing on any screen.
    void on_ads_start(std::string_view) override {}
    // Only the game screen reacts to a finish.
    void on_ads_finish(std::string_view, AdResult) override {}

protected:
    AdScreen(std::string banner, std::string interstitial, std::string rewarded);

    // Fields shared by the three, in their declared order, for the classes' describe.
    template <class T>
    static void describe_members(ClassBuilder<T>& c);
    // The shared operations, for the classes' describe.
    template <class T>
    static void describe_operations(ClassBuilder<T>& c);

    void on_first_frame() override;
    // Between initialising the client and listening to it: the game screen sets its buttons here.
    virtual void after_initialize() {}

    AdsClient& client() const;
    const std::string& banner_id() const { return bannerID; }
    const std::string& interstitial_id() const { return interstitialID; }
    const std::string& rewarded_id() const { return rewardedVideoID; }

private:
    std::string gameID;           // the identifier the advertising service knows the game by; a scene setting
    std::string bannerID;         // banner placement name, fixed by the class
    std::string interstitialID;   // interstitial placement name, fixed by the class
    std::string rewardedVideoID;  // rewarded placement name, fixed by the class (empty where none)
};

template <class T>
void AdScreen::describe_members(ClassBuilder<T>& c) {
    c.field("gameID", &AdScreen::gameID)
        .field("bannerID", &AdScreen::bannerID).working()  // the placement names are the class's, in every scene
        .field("interstitialID", &AdScreen::interstitialID).working()
        .field("rewardedVideoID", &AdScreen::rewardedVideoID).working()
        .field("TestMode", &AdScreen::TestMode)
        .field("showInterstitial", &AdScreen::showInterstitial)
        .field("watchRewardAd", &AdScreen::watchRewardAd);
}

template <class T>
void AdScreen::describe_operations(ClassBuilder<T>& c) {
    c.operation("ShowInterstitial", &AdScreen::ShowInterstitial)
        .operation("ShowRewardedVideo", &AdScreen::ShowRewardedVideo)
        .operation("HideBanner", &AdScreen::HideBanner)
        .operation("GetReward", &AdScreen::GetReward);
}

}  // namespace he

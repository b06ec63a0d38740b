#include "ads/ad_screen.h"

#include "core/host.h"

namespace he {

AdScreen::AdScreen(std::string banner, std::string interstitial, std::string rewarded)
    : bannerID(std::move(banner)), interstitialID(std::move(interstitial)), rewardedVideoID(std::move(rewarded)) {}

AdsClient& AdScreen::client() const { return ads_client(host()); }

// Every screen initialises: whichever scene the game starts in, the first call is the one that counts.
void AdScreen::on_first_frame() {
    client().initialize(gameID, TestMode);
    after_initialize();
    client().add_listener(*this);
}

void AdScreen::ShowRewardedVideo() { client().show(rewardedVideoID); }

void AdScreen::HideBanner() { client().hide_banner(false); }

void AdScreen::on_ads_ready(std::string_view placement) {
    if (placement == bannerID) {
        client().set_banner_position(BannerPosition::TopCenter);
        client().show_banner(bannerID);
    }
}

}  // namespace he

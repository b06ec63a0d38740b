#include "ads/velto_ads.h"

#include "core/scene_object.h"
#include "enemy/enemy_control.h"

namespace he {

VeltoAds::VeltoAds() : AdScreen("Banner_Main_Scene", "Between_Days", "Get_Tips_Reward") {}

// A button is only ever enabled by these scripts, never disabled again, so readiness is asked once here.
void VeltoAds::after_initialize() {
    showInterstitial->set_interactable(client().is_ready(interstitial_id()));
    watchRewardAd->set_interactable(client().is_ready(rewarded_id()));
}

void VeltoAds::on_ads_ready(std::string_view placement) {
    if (placement == rewarded_id()) watchRewardAd->set_interactable(true);
    if (placement == interstitial_id()) showInterstitial->set_interactable(true);
    AdScreen::on_ads_ready(placement);
}

void VeltoAds::on_ads_finish(std::string_view placement, AdResult result) {
    if (placement != rewarded_id()) return;  // a finished interstitial or banner pays nothing
    switch (result) {
        case AdResult::Failed:
            myText->set_text("* Ad Failed to load, check your Internet *");
            Text->set_active(true);
            break;
        case AdResult::Skipped:
            myText->set_text("Ad Skiped");
            Text->set_active(true);
            break;
        case AdResult::Finished:
            GetReward();
            break;
    }
}

void VeltoAds::ShowInterstitial() {
    if (client().is_ready(interstitial_id())) client().show(interstitial_id());
}

void VeltoAds::GetReward() {
    Ref<enemy_control> enemy(Enemy->get_part<enemy_control>());
    // The enemy's step is guarded as its own: if it stops, the offer stays up for another try.
    if (!enemy->call_operation("GiveExtraChance")) return;
    WatchAdAppel->set_active(false);
}

void VeltoAds::describe(ClassBuilder<VeltoAds>& c) {
    describe_members(c);
    c.field("myText", &VeltoAds::myText)
        .field("Text", &VeltoAds::Text)
        .field("Enemy", &VeltoAds::Enemy)
        .field("WatchAdAppel", &VeltoAds::WatchAdAppel);
    describe_operations(c);
}

HE_REGISTER_SCRIPT(VeltoAds);

}  // namespace he

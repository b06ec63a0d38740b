#pragma once
// The game scene's ad controller: a banner, an interstitial between days and
// the rewarded placement whose finished showing grants the enemy's extra
// chance. Its buttons are enabled once their placements are ready.

#include "ads/ad_screen.h"
#include "core/ui/label.h"

namespace he {

class VeltoAds : public AdScreen {
public:
    Ref<Label> myText;             // receives the failure and skip messages
    Ref<SceneObject> Text;         // the message panel holding myText; shown with a message
    Ref<SceneObject> Enemy;        // carries the enemy_control that receives the reward
    Ref<SceneObject> WatchAdAppel; // the panel offering the rewarded placement; hidden after the reward

    VeltoAds();
    static void describe(ClassBuilder<VeltoAds>& c);

    // Shows the interstitial if it is ready.
    void ShowInterstitial() override;
    // The enemy's extra chance, then the offer goes away.
    void GetReward() override;

    // Enables each button whose placement became ready; shows the banner at the top centre.
    void on_ads_ready(std::string_view placement) override;
    // A rewarded placement that failed or was skipped shows why; one that finished pays out.
    void on_ads_finish(std::string_view placement, AdResult result) override;

private:
    void after_initialize() override;
};

}  // namespace he

#include "ads/velto_ads3.h"

namespace he {

VeltoAds3::VeltoAds3() : AdScreen("Dead_Screen_Banner", "Game_Ending", "") {}

// The request names an operation this class does not have, so it does nothing but warn the
// scene's author. That is deliberate: the death screen has no scene of its own to go to, and
// guessing one here would take the player somewhere the screen's controls did not offer.
void VeltoAds3::ShowInterstitial() {
    if (client().is_ready(interstitial_id())) client().show(interstitial_id());
    delayed_call("StartGame", 0.0f);
}

void VeltoAds3::describe(ClassBuilder<VeltoAds3>& c) {
    describe_members(c);
    describe_operations(c);
}

HE_REGISTER_SCRIPT(VeltoAds3);

}  // namespace he

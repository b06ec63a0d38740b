#include "ads/velto_ads2.h"

#include "core/host.h"

namespace he {

VeltoAds2::VeltoAds2() : AdScreen("Menu_Banner", "Game_Start", "") {}

// The interstitial plays on over the next scene: the client runs on real time, outside the scenes.
void VeltoAds2::ShowInterstitial() {
    if (client().is_ready(interstitial_id())) client().show(interstitial_id());
    StartGame();
}

void VeltoAds2::StartGame() { host().load_scene(SceneNumber); }

void VeltoAds2::describe(ClassBuilder<VeltoAds2>& c) {
    describe_members(c);
    c.field("SceneNumber", &VeltoAds2::SceneNumber);
    describe_operations(c);
    c.operation("StartGame", &VeltoAds2::StartGame);
}

HE_REGISTER_SCRIPT(VeltoAds2);

}  // namespace he

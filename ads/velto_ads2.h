#pragma once
// The menu's ad controller: a banner, and an interstitial shown as the game
// starts. The game starts whether or not the interstitial could be shown.

#include <cstdint>

#include "ads/ad_screen.h"

namespace he {

class VeltoAds2 : public AdScreen {
public:
    int32_t SceneNumber = 0;  // build index of the scene StartGame loads

    VeltoAds2();
    static void describe(ClassBuilder<VeltoAds2>& c);

    // Shows the interstitial if it is ready, then starts the game at once.
    void ShowInterstitial() override;
    // Loads scene SceneNumber.
    void StartGame();
};

}  // namespace he

#pragma once
// The death screen's ad controller: a banner and an ending interstitial.
// Nothing follows the interstitial: the screen's own controls lead on.

#include "ads/ad_screen.h"

namespace he {

class VeltoAds3 : public AdScreen {
public:
    VeltoAds3();
    static void describe(ClassBuilder<VeltoAds3>& c);

    // Shows the interstitial if it is ready, then asks for "StartGame", which this screen lacks.
    void ShowInterstitial() override;
};

}  // namespace he

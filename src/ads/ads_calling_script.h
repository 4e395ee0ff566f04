// The advert test panel of the development scene: drives the advert service
// by hand and counts rewarded outcomes.
#pragma once

#include "game/lookups.h"

namespace spk {

class AdsCallingScript : public GameScript {
public:
    ComponentRef<Text> successCount, failCOunt;
    int success = 0, fails = 0;

    void InitializeAds();
    void ShowIntersitial();
    void ShowBanner();
    void HideBanner();
    void ShowRewardedAd();
    void RewardSuccessfull();
    void RewardFailed();
};

}  // namespace spk

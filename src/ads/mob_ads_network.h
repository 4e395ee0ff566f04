// The single advert service, reached through `instance`. Its object lives in
// the main menu scene and persists for the whole run. Requests never block:
// an advert that is not ready is skipped, or reported as a failure.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/script.h"

namespace spk {

class MobAdsNetwork : public Script {
public:
    std::string BannerID, RewardedVideoId, PackageName;
    std::vector<std::string> InterstitialIds;
    bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
    static inline MobAdsNetwork* instance = nullptr;

    ~MobAdsNetwork() override;
    void awake() override;

    void InitializeAds();
    void ShowInterstitial();
    void showBanner();
    void HideBanner();
    // Exactly one of the two is called once the outcome is known.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();
};

}  // namespace spk

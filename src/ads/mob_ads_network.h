// The single advert service, reached through `instance`. Its object lives in
// the main menu scene and persists for the whole run. It keeps a banner, an
// interstitial (rotating through its unit identifiers) and a rewarded video
// loaded. Requests never block: an advert that is not ready is skipped, or
// reported as a failure. The players are children: every request is
// non-personalised and tagged child-directed, and the mediation adapter is
// never told it may personalise.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ads/ad_pacing.h"
#include "platform/ads/ad_sdk.h"
#include "game/lookups.h"

namespace spk {

// The wait before loading an advert again after a failed load: 1, 2, 4 …
// up to 60 seconds of game time, from 1 again after a load succeeds.
struct Backoff {
    static constexpr float kFirst = 1, kLongest = 60;
    float next = kFirst;
    float failed() {
        float wait = next;
        next = std::min(2 * next, kLongest);
        return wait;
    }
};

class MobAdsNetwork : public GameScript {
public:
    // The network's published test identifiers unless the build sets its own.
    std::string BannerID = "test-banner";
    std::string RewardedVideoId = "test-rewarded";
    std::vector<std::string> InterstitialIds{"test-interstitial"};
    std::string PackageName;
    int interstitialCounter = -1;
    bool initialized = false;
    bool bannerUsed = true, intersitialUsed = true, rewardedAdUsed = true;
    std::function<void()> successAction, failAction;

    static inline MobAdsNetwork* instance = nullptr;
    static inline AdSdk::AdId bannerView = 0, interstitial = 0, rewardedAd = 0;

    ~MobAdsNetwork() override;
    void awake() override;
    void start() override;
    void update() override;

    void InitializeAds();
    // Shows the interstitial if one is loaded and the pacing allows it.
    void ShowInterstitial();
    // Shows an interstitial where the service runs (the menu starts it).
    static void show() {
        if (instance) instance->ShowInterstitial();
    }
    // The banner as a scene wants it; it still stays away while a dialog or a
    // grown-up screen is up.
    void showBanner();
    void HideBanner();
    // Exactly one of the two is called once the outcome is known.
    void ShowRewardedAd(std::function<void()> Success, std::function<void()> Fail);
    void RateUs();
    // Loads the next interstitial, or the rewarded video, again (after a back-off).
    void LoadInterstitial();
    void CreateAndLoadRewardedAd();

private:
    AdRequest CreateAdRequest() const;
    void loadBanner();
    void LoadInterstitial(int id);
    void RemoveRewardedEvents();
    void applyBanner();
    AdSdk* sdk() const;
    Backoff interstitialWait_, rewardedWait_;
    AdPacing pacing_;
    bool bannerWanted_ = true;  // a loaded banner shows unless a scene hides it
    bool bannerOn_ = false;     // what the SDK was last told
};

}  // namespace spk
